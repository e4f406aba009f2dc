// The gap fill's "spell" on the real player, its clips played through SDL's disk driver as fast
// as the driver can: the focused gap's best answer is spelled one clip per letter, the clips
// found in the media directory. Its own binary, since the audio driver is chosen once per
// process.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/audio_fixtures.h"
#include "support/course_player.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

constexpr int kRate = 22050;

// A clip of its own per letter: the tone, shifted by the letter.
std::vector<int16_t> LetterSamples(char letter) {
  std::vector<int16_t> samples = Tone(1000, 1, kRate);
  for (int16_t& sample : samples) sample = static_cast<int16_t>(sample / 2 + 100 * (letter - 'a'));
  return samples;
}

TEST(GapfillSpelling, SpellsTheBestAnswerOfTheFocusedGapLetterByLetter) {
  DiskAudioRecorder recorder;
  CourseSetup setup;
  for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE"}) setup.environment[name] = std::getenv(name);
  setup.resources["main.sce"] = SceneScript({
      "createGapfill g",
      "g.setBounds 10 10 400 200",
      "g.loadFromString `She <gap type=\"write\" items=\"went|gone\"> home`",
      "g.setEnterKeyCmd :spell",
      "END",
      ":spell",
      "g.spell",
      "setSceneVar spelled 1",
      "END",
  });
  for (char letter : std::string("gone")) {
    setup.mediaFiles["say_" + std::to_string(static_cast<int>(letter) + 1000).substr(1) + ".wav"] = WavFile(LetterSamples(letter), 1, kRate);
  }
  CoursePlayer player(setup);
  player.Start();
  player.TypeText("gome");
  player.PressKey(Qt::Key_Return);
  ASSERT_NE(player.SceneInterpreter(), nullptr);
  EXPECT_EQ(player.SceneInterpreter()->GetSceneVar("spelled"), "1");
  EXPECT_TRUE(player.BoxTexts().empty()) << player.BoxTexts().front();
  // Each clip opens the device anew, which starts the file again: the last clip is left, the one
  // of the best answer's last letter, not of the typed text's.
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), SampleBytes(LetterSamples('e'))));
  EXPECT_EQ(recorder.Output().find(SampleBytes(LetterSamples('n'))), std::string::npos);
}

}  // namespace
}  // namespace vexa_test
