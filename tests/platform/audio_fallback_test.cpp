// Without a device the clips play on the silent driver, and the capture refuses to record from it.
// Here the disk driver cannot open its output file, which stands for a sound card that is missing
// or busy.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/oggaudio/oggaudio.h"
#include "platform/sound/audio_capture.h"
#include "platform/sound/wav_sound.h"
#include "support/audio_fixtures.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;

constexpr int kRate = 22050;

class AudioFallbackTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
  std::string unwritable_ = dir_ / "missing/output.raw";
  ScopedEnvironment driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnvironment file_{"SDL_DISKAUDIOFILE", unwritable_};
  std::vector<int16_t> tone_ = vexa_test::Tone(kRate / 20, 1, kRate);
};

// First in the file: the clips of the other tests make the process fall back when they run in it.
TEST_F(AudioFallbackTest, CaptureRecordsOnTheConfiguredDriverButNeverOnTheSilentOne) {
  vexa_test::DiskCaptureInput input(vexa_test::SampleBytes(tone_));
  AudioCapture capture;
  capture.Open(kRate, 1);
  capture.Close();

  std::string path = dir_.Write("click.wav", vexa_test::WavFile(tone_, 1, kRate));
  ASSERT_TRUE(PlayWavSound(path, true));
  try {
    capture.Open(kRate, 1);
    FAIL() << "the capture opened on the silent driver";
  } catch (const ECaptureDeviceError& error) {
    // The text of the failure that made the process fall back: the driver could not write its file.
    EXPECT_NE(error.Message().find(unwritable_), std::string::npos) << error.Message();
  }
  EXPECT_FALSE(capture.IsOpen());
}

TEST_F(AudioFallbackTest, OggClipsPlaySilently) {
  std::string path = dir_.Write("voice.ogg", vexa_test::EncodeOggVorbis(tone_, 1, kRate));
  EXPECT_NE(OggPlaySound(path.c_str(), -1, 0, 0, 0, 0), 0);
  EXPECT_FALSE(std::filesystem::exists(unwritable_));
}

TEST_F(AudioFallbackTest, WavClipsPlaySilently) {
  std::string path = dir_.Write("click.wav", vexa_test::WavFile(tone_, 1, kRate));
  EXPECT_TRUE(PlayWavSound(path, true));
  EXPECT_FALSE(std::filesystem::exists(unwritable_));
}

}  // namespace
}  // namespace plat
