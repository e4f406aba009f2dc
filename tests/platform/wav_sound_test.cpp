#include "platform/sound/wav_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/audio_fixtures.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::DiskAudioRecorder;
using vexa_test::PlayedPartOfClip;
using vexa_test::PlayedWholeClip;
using vexa_test::ScratchDirectory;

constexpr int kRate = 22050;
// With this much delay per device buffer a second of sound takes about a second to play.
constexpr int kBufferDelayMs = 46;

class WavSoundTest : public ::testing::Test {
 protected:
  // Runs after the test's own recorder is gone but before dir_ is destroyed, so a clip left
  // playing by a failed test ends while its file still exists.
  void TearDown() override { StopWavSound(); }

  // A clip of the given length, written as a file; its samples in pcm.
  std::string WriteClip(std::string_view name, int frames, std::string& pcm) {
    // With one channel a frame is one sample, so pcm gets two bytes per frame.
    std::vector<int16_t> samples = vexa_test::Tone(frames, 1, kRate);
    pcm = vexa_test::SampleBytes(samples);
    return dir_.Write(name, vexa_test::WavFile(samples, 1, kRate));
  }

  ScratchDirectory dir_;
};

TEST_F(WavSoundTest, AWaitingClipReturnsWhenAllOfItHasBeenPlayed) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string path = WriteClip("clip.wav", kRate / 4, pcm);
  ASSERT_TRUE(PlayWavSound(path, true));
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(WavSoundTest, AClipWithoutAWholeSamplePlaysNothing) {
  DiskAudioRecorder recorder;
  // Half of a 16-bit sample in the data chunk.
  std::string file = vexa_test::WavFile({}, 1, kRate);
  file[4] += 1;   // the RIFF size
  file[40] = 1;   // the data size
  file += '\x7f';
  EXPECT_TRUE(PlayWavSound(dir_.Write("half.wav", file), true));
  EXPECT_EQ(recorder.Output().find_first_not_of('\0'), std::string::npos);
}

TEST_F(WavSoundTest, FindsTheFileWithoutRegardToCase) {
  DiskAudioRecorder recorder;
  std::string pcm;
  WriteClip("Click.wav", 500, pcm);
  ASSERT_TRUE(PlayWavSound(dir_ / "CLICK.WAV", true));
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(WavSoundTest, AClipWithoutWaitingPlaysOnAfterTheCall) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string pcm;
  std::string path = WriteClip("clip.wav", kRate, pcm);
  ASSERT_TRUE(PlayWavSound(path, false));
  // A second of sound takes about a second at this buffer delay, so right after the call the
  // recording must still be incomplete; the wait below then shows that it runs to its end.
  EXPECT_TRUE(PlayedPartOfClip(recorder.Output(), pcm));
  EXPECT_TRUE(PlayedWholeClip(recorder.WaitForWholeClip(pcm), pcm));
}

TEST_F(WavSoundTest, StoppingCutsTheClip) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string pcm;
  std::string path = WriteClip("clip.wav", 2 * kRate, pcm);
  ASSERT_TRUE(PlayWavSound(path, false));
  StopWavSound();
  std::string output = recorder.Output();
  EXPECT_TRUE(PlayedPartOfClip(output, pcm));
  // Four buffer delays, 184 ms, give a device that is still open time to write more and so change
  // the size.
  std::this_thread::sleep_for(std::chrono::milliseconds(4 * kBufferDelayMs));
  EXPECT_EQ(recorder.Output().size(), output.size()) << "the device still plays";
}

TEST_F(WavSoundTest, ANewClipEndsTheOneBefore) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string longPcm;
  std::string shortPcm;
  std::string longClip = WriteClip("long.wav", 2 * kRate, longPcm);
  std::string shortClip = WriteClip("short.wav", 2000, shortPcm);
  // Two seconds long, so it is still playing when the short clip is requested.
  ASSERT_TRUE(PlayWavSound(longClip, false));
  ASSERT_TRUE(PlayWavSound(shortClip, true));
  // The second device's output alone, so the first one was closed before it opened.
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), shortPcm));
}

TEST_F(WavSoundTest, AFileThatIsNoWavPlaysNothing) {
  DiskAudioRecorder recorder;
  EXPECT_FALSE(PlayWavSound(dir_ / "missing.wav", true));
  EXPECT_FALSE(PlayWavSound(dir_.Write("text.wav", "RIFF but not really a wave file"), true));
  EXPECT_FALSE(PlayWavSound(dir_.Write("empty.wav"), true));
  EXPECT_FALSE(PlayWavSound(dir_.MakeDirectory("folder.wav"), true));
  // Even silence would leave zero bytes in the recording, so an empty one means that no refused
  // file led to any output.
  EXPECT_TRUE(recorder.Output().empty());
}

}  // namespace
}  // namespace plat
