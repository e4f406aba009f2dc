// The Ogg library through its exported functions, as the program calls them.

#include "platform/oggaudio/oggaudio.h"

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
constexpr int32_t kWait = -1;
constexpr int32_t kNoWait = 0;
// Passed to the recorder in the tests that catch a clip in mid-play, and the unit of the pause
// that proves silence.
constexpr int kBufferDelayMs = 46;

int32_t Play(const std::string& location, int32_t wait) { return OggPlaySound(location.c_str(), wait, 0, 0, 0, 0); }

// Playback can outlive the call when nothing waits, so TearDown stops it before the next test and
// before dir_ and its clips go away.
class OggAudioTest : public ::testing::Test {
 protected:
  void TearDown() override { OggStopSound(0); }

  // An Ogg clip of the given length; what a decoder makes of it in pcm.
  std::string Clip(int frames, int channels, std::string& pcm) {
    std::string ogg = vexa_test::EncodeOggVorbis(vexa_test::Tone(frames, channels, kRate), channels, kRate);
    pcm = vexa_test::DecodeOggVorbis(ogg);
    return ogg;
  }

  ScratchDirectory dir_;
};

TEST_F(OggAudioTest, ReportsRevisionFive) { EXPECT_EQ(OggGetRev(), 5); }

TEST_F(OggAudioTest, AWaitingClipReturnsWhenAllOfItHasBeenPlayed) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string path = dir_.Write("voice.ogg", Clip(kRate / 2, 2, pcm));
  ASSERT_NE(Play(path, kWait), 0);
  EXPECT_EQ(OggGetError(), kOggAudioOk);
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(OggAudioTest, PlaysAnItemStraightFromAnArchiveWindow) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string ogg = Clip(kRate / 3, 1, pcm);
  std::string archive = dir_.Write("course.vxa", std::string(4096, '\x5A') + ogg + std::string(100, '\x01'));
  // A window is written as path@offset,size. The filler on both sides must not reach the output,
  // so the comparison is with the clip alone.
  ASSERT_NE(Play(archive + "@4096," + std::to_string(ogg.size()), kWait), 0);
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(OggAudioTest, APathWithAtAndCommaThatEndsInNoWindowIsAFileName) {
  DiskAudioRecorder recorder;
  std::string pcm;
  // Neither home nor 2.ogg is a number, so the text after the @ is no window and the whole string
  // names the file.
  std::string path = dir_.Write("take@home,2.ogg", Clip(3000, 1, pcm));
  ASSERT_NE(Play(path, kWait), 0);
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(OggAudioTest, AClipWithoutWaitingPlaysOnAfterTheCall) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string pcm;
  std::string path = dir_.Write("voice.ogg", Clip(kRate, 1, pcm));
  ASSERT_NE(Play(path, kNoWait), 0);
  // Playback is still under way when the call returns, so a part of the clip is out; the rest must
  // follow with no further call.
  EXPECT_TRUE(PlayedPartOfClip(recorder.Output(), pcm));
  EXPECT_TRUE(PlayedWholeClip(recorder.WaitForWholeClip(pcm), pcm));
}

TEST_F(OggAudioTest, StoppingCutsTheClip) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string pcm;
  std::string path = dir_.Write("voice.ogg", Clip(2 * kRate, 1, pcm));
  ASSERT_NE(Play(path, kNoWait), 0);
  OggStopSound(0);
  std::string output = recorder.Output();
  EXPECT_TRUE(PlayedPartOfClip(output, pcm));
  // Four buffer delays make 184 ms, time in which a device still running would have added to the
  // output.
  std::this_thread::sleep_for(std::chrono::milliseconds(4 * kBufferDelayMs));
  EXPECT_EQ(recorder.Output().size(), output.size()) << "the device still plays";
}

TEST_F(OggAudioTest, ANewClipEndsTheOneBefore) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string longPcm;
  std::string shortPcm;
  std::string longClip = dir_.Write("long.ogg", Clip(2 * kRate, 1, longPcm));
  std::string shortClip = dir_.Write("short.ogg", Clip(2000, 1, shortPcm));
  ASSERT_NE(Play(longClip, kNoWait), 0);
  // A clip of 44100 frames is still playing when one of 2000 takes its place. This call waits, so
  // the short clip must be out in full when it returns.
  ASSERT_NE(Play(shortClip, kWait), 0);
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), shortPcm));
}

TEST_F(OggAudioTest, AFailureGivesZeroAndItsReason) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string ogg = Clip(1000, 1, pcm);
  std::string archive = dir_.Write("course.vxa", "--" + ogg);
  struct Case {
    const char* what;
    std::string location;
    int32_t error;
  };
  // Two bytes precede the clip. The window at 2 with one byte too many runs past the end, and @0,2
  // covers just the two dashes, which exist but are no Ogg data.
  const Case cases[] = {
      {"missing file", dir_ / "none.ogg", kOggAudioCannotOpen},
      {"window past the end", archive + "@2," + std::to_string(ogg.size() + 1), kOggAudioCannotOpen},
      {"window before the item", archive + "@0,2", kOggAudioNotVorbis},
      {"no Ogg data", dir_.Write("text.ogg", "just some text"), kOggAudioNotVorbis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Play(c.location, kWait), 0);
    EXPECT_EQ(OggGetError(), c.error);
  }
  EXPECT_EQ(OggPlaySound(nullptr, kWait, 0, 0, 0, 0), 0);
  EXPECT_EQ(OggGetError(), kOggAudioNoLocation);
  // None of the failures may have sent sound to the device. The good window after them shows that
  // a success resets the error to kOggAudioOk.
  EXPECT_TRUE(recorder.Output().empty());

  ASSERT_NE(Play(archive + "@2," + std::to_string(ogg.size()), kWait), 0);
  EXPECT_EQ(OggGetError(), kOggAudioOk);
}

}  // namespace
}  // namespace plat
