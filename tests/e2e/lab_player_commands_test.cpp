// The uPrax player's commands on the real player, with the fake player and no X display: the
// player started with the course's placement, ended on request, at a scene change and at the
// program's end, and the boxes of a player or media file that is missing or does not start.
// With a display the player's window is closed by its title (lab_player_commands_x11_test.cpp).

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "e2e/lab_player_course.h"
#include "platform/dialogs/dialogs.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;
using vx::test::SixValues;

// The process has ended and been waited for.
bool Ended(pid_t process) { return ::kill(process, 0) == -1 && errno == ESRCH; }

// The players the program starts find no display, so it ends them itself.
LabCourseSetup WithoutDisplay(LabCourseSetup setup = {}) {
  setup.environment["DISPLAY"] = "";
  return setup;
}

TEST(LabPlayerCommands, PlayStartsThePlayerWithTheCoursesPlacementOnTheScreenUntilTheProgramEnds) {
  LabPlayerCourse course(WithoutDisplay());
  const SixValues learner{0, 2, -5, 600, 700, std::nullopt};
  course.SetSettings(learner);
  course.Start();
  EXPECT_EQ(course.SceneVar("installed"), "1");
  EXPECT_EQ(course.Settings(), learner) << "the placement waits for the first play";

  course.ClickPlay();
  const std::optional<FakePlayerRecord> player = WaitForFakePlayerRecord(course.RecordPath());
  ASSERT_TRUE(player);
  EXPECT_EQ(player->arguments, (std::vector<std::string>{course.MediaPath(), "/play"}));
  const QPoint origin = course.ViewOrigin();
  ASSERT_NE(origin, QPoint(0, 0)) << "the window must lie away from the screen's origin";
  EXPECT_EQ(course.Settings(), (SixValues{1, 1, kVideoLeft + origin.x(), kVideoTop + origin.y(),
                                          kControllerLeft + origin.x(), kControllerTop + origin.y()}));
  EXPECT_TRUE(course.Player().Boxes().empty());

  course.End();
  EXPECT_TRUE(Ended(player->process));
  EXPECT_EQ(course.Settings(), learner);
}

TEST(LabPlayerCommands, TheCloseCommandEndsThePlayer) {
  LabPlayerCourse course(WithoutDisplay());
  course.Start();
  course.ClickPlay();
  const std::optional<FakePlayerRecord> player = WaitForFakePlayerRecord(course.RecordPath());
  ASSERT_TRUE(player);
  course.ClickClose();
  EXPECT_TRUE(Ended(player->process));
}

TEST(LabPlayerCommands, ASceneChangeEndsThePlayerThisProgramStarted) {
  LabPlayerCourse course(WithoutDisplay());
  course.Start();
  course.ClickPlay();
  const std::optional<FakePlayerRecord> player = WaitForFakePlayerRecord(course.RecordPath());
  ASSERT_TRUE(player);
  course.ClickNext();
  ASSERT_NE(course.Player().SceneInterpreter(), nullptr);
  EXPECT_EQ(course.Player().SceneInterpreter()->ScriptName(), "other.sce");
  EXPECT_TRUE(Ended(player->process));
}

// What play shows when it cannot start the player, and whether the course's placement was
// written by then.
struct FailureCase {
  const char* name;
  enum class Executable { Fake, None, Missing, NotExecutable } executable;
  const char* media;
  const char* installed;
  const char* box;  // nullptr: the execution error, which names the paths
  bool placementWritten;
};

class LabPlayerFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LabPlayerFailures, ShowTheirErrorBox) {
  const FailureCase& c = GetParam();
  ScratchDirectory programs;
  LabCourseSetup setup = WithoutDisplay();
  setup.media = c.media;
  switch (c.executable) {
    case FailureCase::Executable::Fake: break;
    case FailureCase::Executable::None: setup.executable.clear(); break;
    case FailureCase::Executable::Missing: setup.executable = programs / "uPrax"; break;
    case FailureCase::Executable::NotExecutable: setup.executable = programs.Write("uPrax", "not a program"); break;
  }
  LabPlayerCourse course(setup);
  course.Start();
  EXPECT_EQ(course.SceneVar("installed"), c.installed);
  const std::string before = course.RegistryText();
  course.ClickPlay();

  const std::string expected =
      c.box ? c.box : "Error executing \"" + setup.executable + " " + course.MediaPath() + " /play\".";
  ASSERT_EQ(course.Player().Boxes().size(), 1u);
  EXPECT_EQ(course.Player().Boxes()[0].text, expected);
  EXPECT_EQ(course.Player().Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(course.RegistryText() != before, c.placementWritten);
  EXPECT_FALSE(WaitForFakePlayerRecord(course.RecordPath(), 0ms));
}

using Executable = FailureCase::Executable;

INSTANTIATE_TEST_SUITE_P(
    Table, LabPlayerFailures,
    ::testing::Values(
        FailureCase{"NoPlayerRegistered", Executable::None, "clip one.avi", "0", "uPrax.exe not found.", false},
        FailureCase{"RegisteredPlayerMissing", Executable::Missing, "clip one.avi", "0", "uPrax.exe not found.",
                    false},
        FailureCase{"MediaFileMissing", Executable::Fake, "missing.avi", "1",
                    "Media file \"missing.avi\" not found.", false},
        FailureCase{"PlayerDoesNotStart", Executable::NotExecutable, "clip one.avi", "1", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
