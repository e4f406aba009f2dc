// Recording through SDL's disk driver, untimed: the capture device reads a file of known samples
// and then silence as fast as it is asked, so nothing here depends on how long a step takes.

#include "platform/sound/audio_capture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ka/base/wav_file.h"
#include "platform/fs/file_system.h"
#include "platform/sound/wav_sound.h"
#include "support/audio_fixtures.h"
#include "support/scoped_environment.h"
#include "support/scoped_umask.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::DiskAudioRecorder;
using vexa_test::DiskCaptureInput;
using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScopedUmask;
using vexa_test::ScratchDirectory;

constexpr int kRate = 22050;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Whether the bytes are all zero: the silence of a 16-bit device.
bool Silent(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

class AudioCaptureTest : public ::testing::Test {
 protected:
  // Waits until the capture has kept at least that many samples, for a generous while.
  ::testing::AssertionResult Kept(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (capture_.SampleCount() < count) {
      if (std::chrono::steady_clock::now() > deadline) {
        return ::testing::AssertionFailure() << capture_.SampleCount() << " samples of " << count;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
  }

  // The saved take as a WAV file, or nothing when it is none.
  std::optional<ka::WavContents> SavedTake(const std::string& path) {
    capture_.Save(path);
    return ka::ReadPcmWav(ReadWholeFile(path));
  }

  DiskAudioRecorder recorder_;
  std::vector<int16_t> input_ = vexa_test::Tone(3000, 1, kRate);
  DiskCaptureInput captureInput_{vexa_test::SampleBytes(input_)};
  ScratchDirectory dir_;
  AudioCapture capture_;
};

TEST_F(AudioCaptureTest, SavesExactlyTheSamplesRecordedUntilTheStop) {
  capture_.Open(kRate, 1);
  capture_.Record();
  ASSERT_TRUE(Kept(input_.size()));
  capture_.Stop();
  const size_t count = capture_.SampleCount();
  // A device that went on recording would keep thousands of samples more meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  const std::string path = dir_ / "take.wav";
  std::optional<ka::WavContents> take = SavedTake(path);
  ASSERT_TRUE(take);
  EXPECT_EQ(take->format, (ka::WavFormat{1, kRate, 16}));
  ASSERT_EQ(take->data.size(), count * sizeof(int16_t));
  EXPECT_EQ(ReadWholeFile(path).size(), ka::kWavHeaderSize + take->data.size());
  const std::string pcm = vexa_test::SampleBytes(input_);
  EXPECT_EQ(take->data.substr(0, pcm.size()), pcm);
  EXPECT_TRUE(Silent(std::string_view(take->data).substr(pcm.size())));
}

TEST_F(AudioCaptureTest, RecordingAgainDropsTheSamplesOfTheTakeBefore) {
  capture_.Open(kRate, 1);
  capture_.Record();
  ASSERT_TRUE(Kept(input_.size()));
  capture_.Stop();
  // The device reads on after the input, where there is only silence.
  capture_.Record();
  capture_.Stop();
  std::optional<ka::WavContents> take = SavedTake(dir_ / "take.wav");
  ASSERT_TRUE(take);
  EXPECT_TRUE(Silent(take->data));
}

TEST_F(AudioCaptureTest, TakesAreReadableByTheOwnerOnly) {
  ScopedUmask noMask(0);
  const std::string made = dir_ / "made.wav";
  ASSERT_TRUE(CreateNewFile(made));  // as temporary files are made
  capture_.Open(kRate, 1);
  capture_.Record();
  capture_.Stop();
  capture_.Save(made);
  capture_.Save(dir_ / "new.wav");
  EXPECT_EQ(ModeOf(made), 0600u);
  EXPECT_EQ(ModeOf(dir_ / "new.wav"), 0600u);
  EXPECT_TRUE(ka::ReadPcmWav(ReadWholeFile(made)));
}

TEST_F(AudioCaptureTest, ADeviceThatCannotBeOpenedRaisesTheAudioServicesText) {
  const std::string missing = dir_ / "missing.raw";
  {
    ScopedEnvironment noInput("SDL_DISKAUDIOFILEIN", missing);
    try {
      capture_.Open(kRate, 1);
      FAIL() << "the device opened";
    } catch (const ECaptureDeviceError& error) {
      // The disk driver names the file it could not open.
      EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(capture_.IsOpen());
  }
  capture_.Open(kRate, 1);
  EXPECT_TRUE(capture_.IsOpen());
}

TEST_F(AudioCaptureTest, RecordsOnADeviceOfItsOwnWhileAClipPlays) {
  std::vector<int16_t> clip = vexa_test::Tone(kRate / 10, 1, kRate);
  const std::string clipPath = dir_.Write("clip.wav", vexa_test::WavFile(clip, 1, kRate));
  capture_.Open(kRate, 1);
  capture_.Record();
  ASSERT_TRUE(Kept(input_.size()));

  ASSERT_TRUE(PlayWavSound(clipPath, true));
  EXPECT_TRUE(vexa_test::PlayedWholeClip(recorder_.Output(), vexa_test::SampleBytes(clip)));
  const size_t count = capture_.SampleCount();
  EXPECT_TRUE(Kept(count + 1)) << "the capture stopped when the clip played";
}

}  // namespace
}  // namespace plat
