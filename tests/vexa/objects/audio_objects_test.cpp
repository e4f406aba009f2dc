// The audio recorder object and playing audio files by their paths, as the course program drives
// them, on SDL's disk driver run untimed: the capture device reads a file of known samples and
// then silence, and what plays is written to a file of the driver's. Its own binary, since the
// audio driver is chosen once per process.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ka/base/wav_file.h"
#include "ka/empty_wav.h"
#include "ka/file_utils.h"
#include "platform/fs/file_system.h"
#include "platform/gui/screen_cursor.h"
#include "platform/sound/audio_capture.h"
#include "sprite_world.h"
#include "support/audio_fixtures.h"
#include "support/fake_media_engine.h"
#include "support/scoped_environment.h"
#include "support/scoped_umask.h"
#include "support/scratch_directory.h"
#include "vexa/objects/classes/audio_recorder_object.h"
#include "vexa/res/ini_settings.h"

namespace vx::test {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;

constexpr int kRate = ka::kEmptyWavRate;

constexpr std::string_view kProgram = R"(
  var AudioRecorder recorder;
  var StdMediaPlayer player;
  proc main() { recorder = sys.createAudioRecorder(); }
  proc start() { recorder.startRecording(); }
  proc stop(str destination) { recorder.stopRecording(destination); }
  proc playClip(str name) { sys.playAudio(name); }
  proc playPlayer() { player = sys.createStdMediaPlayer(); player.open("film.wav"); player.play(); }
  proc destroyRecorder() { destroy(recorder); }
  proc playFile(str path, bool wait) { sys.playAudioFile(path, wait); }
)";

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

uint32_t LittleEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + i))) << (8 * i);
  return value;
}

class AudioObjectsTest : public SpriteWorldTest {
 protected:
  AudioObjectsTest() { SetIniSettingsForTesting(&ini_); }
  ~AudioObjectsTest() override { SetIniSettingsForTesting(nullptr); }

  void SetUp() override {
    WriteMediaFile("clip.wav", vexa_test::WavFile(clipSamples_, 1, kRate));
    scratch_.Write("media/film.wav", "RIFF");
    ASSERT_TRUE(Load(std::string(kProgram)));
  }

  TVxAudioRecorderObject& Recorder() {
    return dynamic_cast<TVxAudioRecorderObject&>(*Manager().Find(Global("recorder")));
  }
  void Start() { CallProcedure("start"); }
  void Stop(std::string_view destination) { CallProcedure("stop", {NewString(destination)}); }

  // Waits, for a generous while, until the recording holds the whole input.
  ::testing::AssertionResult RecordedTheInput() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Recorder().Recorder().Device().SampleCount() < input_.size()) {
      if (std::chrono::steady_clock::now() > deadline) return ::testing::AssertionFailure() << "the input was not recorded";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
  }

  size_t TemporaryFiles() const { return plat::ListDirectory(temp_.Path()).size(); }

  // The last line of the developer display's message log.
  std::string LastOverlayLine() const {
    const ka::TMessageLog& log = background.Log();
    return log.Count() == 0 ? std::string() : log.Line(log.Count() - 1).text;
  }

  vexa_test::DiskAudioRecorder output_;
  std::vector<int16_t> input_ = vexa_test::Tone(3000, 1, kRate);
  vexa_test::DiskCaptureInput captureInput_{vexa_test::SampleBytes(input_)};
  std::vector<int16_t> clipSamples_ = vexa_test::Tone(700, 1, kRate);
  vexa_test::FakeMediaEngines engines_;
  ScratchDirectory scratch_;
  ScratchDirectory temp_;
  // Set after every scratch directory is made, since they are made in the temporary directory.
  ScopedEnvironment tempDirectory_{"TMPDIR", temp_.Path()};

 private:
  TVxIniSettings ini_{"", scratch_.Path()};
};

TEST_F(AudioObjectsTest, TheRecorderIsASceneObjectThatRecordsNothingYet) {
  const TVxObject* recorder = Manager().Find(Global("recorder"));
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->ClassIndex(), 21);
  EXPECT_TRUE(recorder->SceneScoped());
  EXPECT_FALSE(Recorder().Recorder().IsRecording());
  EXPECT_EQ(Recorder().Recorder().TemporaryFile(), "");
  EXPECT_FALSE(Recorder().Recorder().Device().IsOpen());
}

TEST_F(AudioObjectsTest, TheStopSavesTheSamplesRecordedUpToItIntoAnOwnerOnlyTake) {
  vexa_test::ScopedUmask noMask(0);
  const std::string take = ka::CreateTempFile(".wav");  // as the recording scene makes its takes
  Start();
  const std::string temporary = Recorder().Recorder().TemporaryFile();
  EXPECT_EQ(ReadWholeFile(temporary).size(), static_cast<size_t>(ka::kEmptyWavSize));
  ASSERT_TRUE(RecordedTheInput());
  Stop(take);
  const size_t keptAtTheStop = Recorder().Recorder().Device().SampleCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Recorder().Recorder().Device().SampleCount(), keptAtTheStop) << "recorded on after the stop";

  const std::string bytes = ReadWholeFile(take);
  const std::optional<ka::WavContents> wav = ka::ReadPcmWav(bytes);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->format, (ka::WavFormat{ka::kEmptyWavChannels, kRate, 16}));
  const std::string pcm = vexa_test::SampleBytes(input_);
  EXPECT_EQ(wav->data.substr(0, pcm.size()), pcm) << "the take does not begin with the input";
  EXPECT_EQ(wav->data.size(), keptAtTheStop * 2);
  EXPECT_EQ(LittleEndian32(bytes, 4), bytes.size() - 8) << "RIFF size";
  EXPECT_EQ(LittleEndian32(bytes, 40), wav->data.size()) << "data size";
  EXPECT_EQ(ModeOf(take), 0600u);
  EXPECT_FALSE(plat::FileExists(temporary));
  EXPECT_FALSE(Recorder().Recorder().IsRecording());
}

TEST_F(AudioObjectsTest, ADestinationThatIsNewIsMadeOwnerOnly) {
  vexa_test::ScopedUmask noMask(0);
  Start();
  ASSERT_TRUE(RecordedTheInput());
  Stop(scratch_ / "new.wav");
  EXPECT_EQ(ModeOf(scratch_ / "new.wav"), 0600u);
}

TEST_F(AudioObjectsTest, AnEmptyDestinationDiscardsTheTakeAndItsTemporaryFile) {
  Start();
  ASSERT_EQ(TemporaryFiles(), 1u);
  Stop("");
  EXPECT_EQ(TemporaryFiles(), 0u);
  EXPECT_FALSE(Recorder().Recorder().IsRecording());
}

// What happens while the take records, and whether the stop then saves it.
struct MeanwhileCase {
  const char* name;
  const char* routine;  // of the program: "playClip" plays a clip to its end, "playPlayer" a film
  bool saved;
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) { *out << c.name; }

class RecordingMeanwhile : public AudioObjectsTest, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(RecordingMeanwhile, OnlyStoppingAllMediaMakesTheStopSaveNothing) {
  const std::string take = scratch_.Write("take.wav", "the take before");
  Start();
  ASSERT_TRUE(RecordedTheInput());
  if (std::string_view(GetParam().routine) == "playClip") {
    CallProcedure("playClip", {NewString("!clip.aud")});
  } else {
    CallProcedure(GetParam().routine);
  }
  EXPECT_EQ(Recorder().Recorder().IsRecording(), GetParam().saved);
  Stop(take);
  EXPECT_EQ(ReadWholeFile(take) != "the take before", GetParam().saved);
  EXPECT_EQ(TemporaryFiles(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingMeanwhile,
                         ::testing::Values(MeanwhileCase{"AnAudioClip", "playClip", false},
                                           MeanwhileCase{"AMediaPlayerObject", "playPlayer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioObjectsTest, DestroyingTheRecorderDeletesItsTemporaryFile) {
  Start();
  ASSERT_EQ(TemporaryFiles(), 1u);
  CallProcedure("destroyRecorder");
  EXPECT_EQ(TemporaryFiles(), 0u);
}

TEST_F(AudioObjectsTest, ADeviceThatCannotBeOpenedStopsTheStartWithItsError) {
  const std::string missing = scratch_ / "missing.raw";
  ScopedEnvironment noInput("SDL_DISKAUDIOFILEIN", missing);
  EXPECT_FALSE(TryFunction("start").has_value());
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_NE(boxes.MessageBoxes()[0].second.find(missing), std::string::npos) << boxes.MessageBoxes()[0].second;
  EXPECT_FALSE(Recorder().Recorder().IsRecording());
}

// --- playing a file by its path

enum class Made { Wav, Ogg, Missing, OtherExtension };

struct PlayFileCase {
  const char* name;
  Made made;
  bool wait;
};

void PrintTo(const PlayFileCase& c, std::ostream* out) { *out << c.name; }

class PlayAudioFile : public AudioObjectsTest, public ::testing::WithParamInterface<PlayFileCase> {};

TEST_P(PlayAudioFile, PlaysAnExistingWavOrOggFileAndReportsAnyOther) {
  const PlayFileCase& row = GetParam();
  const std::vector<int16_t> samples = vexa_test::Tone(1500, 1, kRate);
  std::string path;
  std::string pcm = vexa_test::SampleBytes(samples);
  switch (row.made) {
    case Made::Wav: path = scratch_.Write("take.wav", vexa_test::WavFile(samples, 1, kRate)); break;
    case Made::Ogg: {
      const std::string ogg = vexa_test::EncodeOggVorbis(samples, 1, kRate);
      pcm = vexa_test::DecodeOggVorbis(ogg);
      path = scratch_.Write("take.ogg", ogg);
      break;
    }
    case Made::Missing: path = scratch_ / "gone.wav"; break;
    case Made::OtherExtension: path = scratch_.Write("take.raw", vexa_test::WavFile(samples, 1, kRate)); break;
  }
  const bool playable = row.made == Made::Wav || row.made == Made::Ogg;
  // Playing to the end ends with the default arrow; playing on, or nothing, leaves the cursor.
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  const int logLines = background.Log().Count();
  CallProcedure("playFile", {NewString(path), row.wait});
  EXPECT_EQ(plat::ScreenCursor(), row.wait && playable ? plat::CursorShape::Default : plat::CursorShape::HourGlass);
  if (playable) {
    EXPECT_TRUE(vexa_test::PlayedWholeClip(output_.WaitForWholeClip(pcm), pcm));
    EXPECT_EQ(background.Log().Count(), logLines);
    return;
  }
  ASSERT_EQ(background.Log().Count(), logLines + 1);
  const std::string failure = "Audio \"" + path + "\" (\"" + plat::ChangeFileExt(path, ".ogg") + "\" or \"" +
                              plat::ChangeFileExt(path, ".wav") + "\") not found.";
  EXPECT_NE(LastOverlayLine().find(failure), std::string::npos) << LastOverlayLine();
}

INSTANTIATE_TEST_SUITE_P(Table, PlayAudioFile,
                         ::testing::Values(PlayFileCase{"Wav", Made::Wav, false}, PlayFileCase{"WavToItsEnd", Made::Wav, true},
                                           PlayFileCase{"Ogg", Made::Ogg, false}, PlayFileCase{"OggToItsEnd", Made::Ogg, true},
                                           PlayFileCase{"Missing", Made::Missing, false},
                                           PlayFileCase{"MissingToItsEnd", Made::Missing, true},
                                           PlayFileCase{"OtherExtension", Made::OtherExtension, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioObjectsTest, PlayingAFileStopsARecording) {
  Start();
  CallProcedure("playFile", {NewString(scratch_.Write("take.wav", vexa_test::WavFile(clipSamples_, 1, kRate))), 1});
  EXPECT_FALSE(Recorder().Recorder().IsRecording());
}

}  // namespace
}  // namespace vx::test
