// The recorder on SDL's disk driver, untimed: the capture device reads a file of known samples
// and then silence. Stopping all media is played by the test as the System object does it: the
// clip player stops, then every recorder.

#include "vexa/media/audio_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <thread>

#include "ka/audio_player.h"
#include "ka/base/wav_file.h"
#include "ka/empty_wav.h"
#include "ka/file_utils.h"
#include "platform/fs/file_system.h"
#include "support/audio_fixtures.h"
#include "support/scoped_environment.h"
#include "support/scoped_umask.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;

constexpr int kRate = ka::kEmptyWavRate;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool Silent(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

class AudioRecorderTest : public ::testing::Test {
 protected:
  // Stops what stopping all media stops: the clip audio, then the recorder.
  void StopAllMedia() {
    ++mediaStops_;
    ka::AudioPlayer().StopAll();
    if (recorder_) recorder_->StopRecording();
  }

  // Plays a clip to its end as the System object plays an audio resource: all media stop first.
  void PlayClip() {
    StopAllMedia();
    ASSERT_TRUE(ka::AudioPlayer().Play(clip_, true));
  }

  // Waits, for a generous while, until the recording holds the whole input.
  ::testing::AssertionResult RecordedTheInput() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (recorder_->Device().SampleCount() < input_.size()) {
      if (std::chrono::steady_clock::now() > deadline) return ::testing::AssertionFailure() << "the input was not recorded";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
  }

  // Whether the file is a take of the empty recording's format that holds the input and then
  // only silence, and nothing of the empty recording's own samples.
  ::testing::AssertionResult HoldsTheInput(const std::string& path) {
    std::optional<ka::WavContents> take = ka::ReadPcmWav(ReadWholeFile(path));
    if (!take) return ::testing::AssertionFailure() << path << " is no WAV file";
    if (take->format != ka::WavFormat{ka::kEmptyWavChannels, kRate, 16}) {
      return ::testing::AssertionFailure() << "the format differs";
    }
    const std::string pcm = vexa_test::SampleBytes(input_);
    if (take->data.substr(0, pcm.size()) != pcm) return ::testing::AssertionFailure() << "the take does not begin with the input";
    if (!Silent(std::string_view(take->data).substr(pcm.size()))) {
      return ::testing::AssertionFailure() << "the take holds more than the input and silence";
    }
    return ::testing::AssertionSuccess();
  }

  // The files of the temporary directory.
  size_t TemporaryFiles() const { return plat::ListDirectory(temp_.Path()).size(); }

  vexa_test::DiskAudioRecorder output_;
  std::vector<int16_t> input_ = vexa_test::Tone(3000, 1, kRate);
  vexa_test::DiskCaptureInput captureInput_{vexa_test::SampleBytes(input_)};
  ScratchDirectory dir_;
  ScratchDirectory temp_;
  // Set after every scratch directory is made, since they are made in the temporary directory.
  ScopedEnvironment tempDirectory_{"TMPDIR", temp_.Path()};
  std::string clip_ = dir_.Write("clip.wav", vexa_test::WavFile(vexa_test::Tone(500, 1, kRate), 1, kRate));
  int mediaStops_ = 0;
  std::optional<TVxAudioRecorder> recorder_{std::in_place, [this] { StopAllMedia(); }};
};

TEST_F(AudioRecorderTest, RecordsIntoAnOwnerOnlyEmptyRecordingOfTheTemporaryDirectory) {
  recorder_->Start();
  EXPECT_EQ(mediaStops_, 1);
  EXPECT_TRUE(recorder_->IsRecording());
  const std::string temporary = recorder_->TemporaryFile();
  EXPECT_EQ(plat::ExtractFileDir(temporary), temp_.Path());
  EXPECT_EQ(plat::ExtractFileName(temporary).substr(0, 1), "~");
  EXPECT_EQ(ka::LowerExt(temporary), ".wav");
  EXPECT_EQ(ModeOf(temporary), 0600u);
  EXPECT_EQ(ReadWholeFile(temporary).size(), static_cast<size_t>(ka::kEmptyWavSize));
}

TEST_F(AudioRecorderTest, TheStopSavesTheTakeIntoATakeFileThatStaysOwnerOnly) {
  vexa_test::ScopedUmask noMask(0);
  const std::string take = ka::CreateTempFile(".wav");  // as the recording scene makes its takes
  recorder_->Start();
  const std::string temporary = recorder_->TemporaryFile();
  ASSERT_TRUE(RecordedTheInput());
  recorder_->Stop(take);
  EXPECT_FALSE(recorder_->IsRecording());
  EXPECT_TRUE(HoldsTheInput(take));
  EXPECT_EQ(ModeOf(take), 0600u);
  EXPECT_FALSE(plat::FileExists(temporary));
  EXPECT_EQ(recorder_->TemporaryFile(), "");
  EXPECT_FALSE(recorder_->Device().IsOpen());
}

TEST_F(AudioRecorderTest, AnEmptyDestinationDiscardsTheTake) {
  recorder_->Start();
  recorder_->Stop("");
  EXPECT_FALSE(recorder_->IsRecording());
  EXPECT_EQ(recorder_->TemporaryFile(), "");
  EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(AudioRecorderTest, AClipStartedMeanwhileMakesTheStopSaveNothing) {
  const std::string take = dir_.Write("take1.wav", "the take before");
  recorder_->Start();
  ASSERT_TRUE(RecordedTheInput());
  PlayClip();
  EXPECT_FALSE(recorder_->IsRecording());
  EXPECT_TRUE(recorder_->Device().IsOpen());
  recorder_->Stop(take);
  EXPECT_EQ(ReadWholeFile(take), "the take before");
  EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(AudioRecorderTest, StartingAgainBeginsANewTakeInANewTemporaryFile) {
  recorder_->Start();
  const std::string first = recorder_->TemporaryFile();
  ASSERT_TRUE(RecordedTheInput());
  recorder_->Start();
  EXPECT_EQ(mediaStops_, 2);
  EXPECT_TRUE(recorder_->IsRecording());
  EXPECT_FALSE(plat::FileExists(first));
  EXPECT_TRUE(plat::FileExists(recorder_->TemporaryFile()));
  EXPECT_EQ(TemporaryFiles(), 1u);
  // The device opened again and reads its input from the start.
  ASSERT_TRUE(RecordedTheInput());
  recorder_->Stop(dir_ / "take.wav");
  EXPECT_TRUE(HoldsTheInput(dir_ / "take.wav"));
}

TEST_F(AudioRecorderTest, ADeviceThatCannotBeOpenedRaisesItsErrorAndRecordsNothing) {
  const std::string missing = dir_ / "missing.raw";
  ScopedEnvironment noInput("SDL_DISKAUDIOFILEIN", missing);
  try {
    recorder_->Start();
    FAIL() << "the recorder started";
  } catch (const plat::ECaptureDeviceError& error) {
    EXPECT_NE(error.Message().find(missing), std::string::npos) << error.Message();
  }
  EXPECT_FALSE(recorder_->IsRecording());
  recorder_->Stop(dir_ / "take.wav");
  EXPECT_FALSE(plat::FileExists(dir_ / "take.wav"));
  EXPECT_EQ(TemporaryFiles(), 0u);
}

// How the recorder was left before it went.
enum class LeftAs { Recording, Interrupted, WithoutADevice };

struct DestructionCase {
  const char* name;
  LeftAs leftAs;
};

class RecorderDestruction : public AudioRecorderTest, public ::testing::WithParamInterface<DestructionCase> {};

TEST_P(RecorderDestruction, DeletesTheTemporaryFile) {
  std::optional<ScopedEnvironment> noInput;
  if (GetParam().leftAs == LeftAs::WithoutADevice) noInput.emplace("SDL_DISKAUDIOFILEIN", dir_ / "missing.raw");
  try {
    recorder_->Start();
  } catch (const plat::ECaptureDeviceError&) {
    ASSERT_EQ(GetParam().leftAs, LeftAs::WithoutADevice);
  }
  if (GetParam().leftAs == LeftAs::Interrupted) PlayClip();
  ASSERT_EQ(TemporaryFiles(), 1u);
  recorder_.reset();
  EXPECT_EQ(TemporaryFiles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, RecorderDestruction,
                         ::testing::Values(DestructionCase{"WhileRecording", LeftAs::Recording},
                                           DestructionCase{"AfterAnInterruption", LeftAs::Interrupted},
                                           DestructionCase{"AfterTheDeviceFailedToOpen", LeftAs::WithoutADevice}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
