// The error beep of a failed clip, as SDL's disk driver hears it: only in developer mode and
// only while the option lets it, played to its end inside the waiting bracket when the clip was
// to be waited for, in the background otherwise.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "ka/base/wav_file.h"
#include "ka/debug.h"
#include "support/audio_fixtures.h"
#include "system_world.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/classes/system_resources.h"
#include "vexa/objects/error_beep/error_beep.h"

namespace vx::test {
namespace {

constexpr const char* kClips = R"(
  proc play(str name) { sys.playAudio(name); }
  proc option(str value) { sys.setSysOption("errorSoundEnabled", value); }
  proc later(int value) { sys.debugMsg("later"); }
  proc scene(int phase) {}
  proc go() { sys.transitionTo(&scene); }
)";

struct BeepCase {
  const char* name;
  bool developer;
  bool wait;
  // The value given to the option "errorSoundEnabled", if any; then a transition, if asked.
  std::optional<std::string> option;
  bool transitionAfterOption;
  bool beeps;
};

void PrintTo(const BeepCase& c, std::ostream* out) { *out << c.name; }

class ErrorBeepTest : public ::testing::TestWithParam<BeepCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Compiled());
    // The option is on when the program starts.
    SetErrorBeepEnabled(true);
  }
  int32_t S(std::string_view text) { return static_cast<int32_t>(world.NewString(text)); }

  // Every test of this binary records: the audio driver is chosen once per process.
  vexa_test::DiskAudioRecorder recorder;
  SystemWorld world{kClips};
};

TEST_P(ErrorBeepTest, SoundsOnlyInDeveloperModeWhileTheOptionIsOn) {
  const BeepCase& c = GetParam();
  ka::SetDeveloperModeForTesting(c.developer);
  if (c.option) {
    ASSERT_TRUE(world.Call("option", {S(*c.option)}));
  }
  if (c.transitionAfterOption) {
    ASSERT_TRUE(world.Call("go"));
    world.Pump();
  }
  world.log.clear();
  // Waiting for the beep lets this run; otherwise it stays pending.
  world.host.posted.push_back({false, world.System().Handle(), world.Address("later")});
  const std::string clip = c.wait ? "!absent.aud" : "absent.aud";

  ASSERT_TRUE(world.Call("play", {S(clip)}));

  const std::string failure = "overlay 1 " + AudioFailureText("absent.aud") + std::string(kAudioNotFoundText);
  const std::string beep = ka::ReadPcmWav(ErrorBeepWav()).value().data;
  if (!c.beeps) {
    EXPECT_EQ(world.log, EventLog{failure});
    EXPECT_FALSE(std::filesystem::exists(recorder.OutputPath())) << "a device was opened";
  } else if (c.wait) {
    EXPECT_EQ(world.log, (EventLog{failure, "disable background", "overlay 2 later", "enable background"}));
    EXPECT_TRUE(vexa_test::PlayedWholeClip(recorder.Output(), beep)) << "the beep had not ended when play returned";
  } else {
    EXPECT_EQ(world.log, EventLog{failure});
    EXPECT_TRUE(vexa_test::PlayedWholeClip(recorder.WaitForWholeClip(beep), beep));
  }
}

INSTANTIATE_TEST_SUITE_P(
    SystemObject, ErrorBeepTest,
    ::testing::Values(BeepCase{"DeveloperMode", true, false, std::nullopt, false, true},
                      BeepCase{"DeveloperModeWaiting", true, true, std::nullopt, false, true},
                      BeepCase{"OptionOn", true, false, "true", false, true},
                      BeepCase{"OptionOff", true, false, "false", false, false},
                      BeepCase{"OptionOffWaiting", true, true, "false", false, false},
                      BeepCase{"OptionOffUntilTheNextTransition", true, false, "false", true, true},
                      BeepCase{"NormalRun", false, false, std::nullopt, false, false},
                      BeepCase{"NormalRunWaiting", false, true, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx::test
