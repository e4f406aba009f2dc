/*
 * Checks the clip player in two ways. With recording outputs it compares the calls made, in order,
 * to pin down which output a location goes to and what is stopped first. With the real outputs it
 * compares the sound caught by a disk driver with the samples the clip should give, whole or cut
 * short. In those tests the recorder is created before the first Play, and the player is the
 * program's shared one, so it is stopped after each test.
 */
#include "ka/audio_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/oggaudio/oggaudio.h"
#include "support/audio_fixtures.h"
#include "support/recording_clip_outputs.h"
#include "support/scratch_directory.h"

namespace ka {
namespace {

using vexa_test::DiskAudioRecorder;
using vexa_test::PlayedPartOfClip;
using vexa_test::PlayedWholeClip;
using vexa_test::RecordingClipOutputs;
using vexa_test::ScratchDirectory;

TEST(AudioPlayer, ChoosesTheOutputByExtensionAndStopsWhatThePlayerRules) {
  using Calls = std::vector<std::string>;
  struct Case {
    std::string location;
    bool wait;
    // False puts the location in the outputs' failing set, so the output chosen refuses to play
    // it.
    bool outputPlays;
    bool result;
    Calls calls;
  };
  // A WAV clip, or a location no output takes, stops both outputs; an Ogg clip stops only the WAV
  // output beforehand, and its own output only after a failure, once the error has been asked for.
  // Waiting reaches the WAV output as "wait" and the Ogg output as -1 in place of 0. A location
  // with "@" and a comma goes to the Ogg output even when no numbers follow.
  const Case cases[] = {
      {"click.wav", false, true, true, {"stop wav", "stop ogg", "wav click.wav"}},
      {"C:\\Media\\CLICK.WAV", true, true, true, {"stop wav", "stop ogg", "wav C:\\Media\\CLICK.WAV wait"}},
      {"bad.wav", true, false, false, {"stop wav", "stop ogg", "wav bad.wav wait"}},
      {"voice.ogg", true, true, true, {"stop wav", "ogg voice.ogg -1"}},
      {"Voice.OGG", false, true, true, {"stop wav", "ogg Voice.OGG 0"}},
      {"/c/kolt.vxa@1024,2048", true, true, true, {"stop wav", "ogg /c/kolt.vxa@1024,2048 -1"}},
      {"/c/what@ever,else", false, true, true, {"stop wav", "ogg /c/what@ever,else 0"}},
      {"broken.ogg", true, false, false, {"stop wav", "ogg broken.ogg -1", "ogg error", "stop ogg"}},
      {"song.mp3", true, true, false, {"stop wav", "stop ogg"}},
      {"noextension", false, true, false, {"stop wav", "stop ogg"}},
      {"", false, true, false, {"stop wav", "stop ogg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    Calls calls;
    RecordingClipOutputs outputs(calls);
    if (!c.outputPlays) outputs.failing.insert(c.location);
    TKaAudioPlayer player(outputs);
    EXPECT_EQ(player.Play(c.location, c.wait), c.result);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(AudioPlayer, StopAllStopsBothOutputs) {
  std::vector<std::string> calls;
  RecordingClipOutputs outputs(calls);
  TKaAudioPlayer(outputs).StopAll();
  EXPECT_EQ(calls, (std::vector<std::string>{"stop wav", "stop ogg"}));
}

TEST(AudioPlayer, ReportsTheOggLibrarysRevision) { EXPECT_EQ(OggGetRevision(), plat::kOggAudioRevision); }

// The player of the program on the real outputs, recorded by the disk driver.
class SystemAudioPlayerTest : public ::testing::Test {
 protected:
  static constexpr int kRate = 22050;
  // Used only by the tests that interrupt a clip; the others take the recorder's default.
  static constexpr int kBufferDelayMs = 46;

  // A clip left playing would otherwise run on into the next test's recording.
  void TearDown() override { AudioPlayer().StopAll(); }

  // Vorbis loses detail, so the expected samples come from decoding the encoded clip, not from the
  // tone itself.
  std::string OggClip(int frames, std::string& pcm) {
    std::string ogg = vexa_test::EncodeOggVorbis(vexa_test::Tone(frames, 1, kRate), 1, kRate);
    pcm = vexa_test::DecodeOggVorbis(ogg);
    return ogg;
  }
  // WAV keeps the samples as they are, so the tone itself is the expected output.
  std::string WavClip(int frames, std::string& pcm) {
    std::vector<int16_t> samples = vexa_test::Tone(frames, 2, kRate);
    pcm = vexa_test::SampleBytes(samples);
    return vexa_test::WavFile(samples, 2, kRate);
  }

  ScratchDirectory media_;
};

TEST_F(SystemAudioPlayerTest, PlaysAnOggFileOfTheMediaDirectory) {
  DiskAudioRecorder recorder;
  std::string pcm;
  // 8-bit names reach the file system in its own encoding.
  media_.Write("caf\xC3\xA9.ogg", OggClip(kRate / 4, pcm));
  // The file was written with é as the two UTF-8 bytes C3 A9 and is asked for with the single byte
  // E9, so the player has to convert the name.
  ASSERT_TRUE(AudioPlayer().Play(media_ / "caf\xE9.ogg", true));
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(SystemAudioPlayerTest, PlaysAnOggItemOfAnArchive) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string ogg = OggClip(kRate / 4, pcm);
  // The 333 filler bytes are no valid archive header, so the clip can only be found through the
  // offset and size in the location.
  std::string archive = media_.Write("kolt.vxa", std::string(333, '\x7F') + ogg);
  ASSERT_TRUE(AudioPlayer().Play(archive + "@333," + std::to_string(ogg.size()), true));
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(SystemAudioPlayerTest, PlaysAWavFileWrittenInCapitals) {
  DiskAudioRecorder recorder;
  std::string pcm;
  std::string path = media_.Write("CLICK.WAV", WavClip(3000, pcm));
  ASSERT_TRUE(AudioPlayer().Play(path, true));
  EXPECT_TRUE(PlayedWholeClip(recorder.Output(), pcm));
}

TEST_F(SystemAudioPlayerTest, AWavClipEndsAnOggClipAndAnOggClipEndsAWavClip) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string oggPcm;
  std::string wavPcm;
  // Both clips last two seconds and are started without waiting, so the next Play finds the
  // earlier one unfinished.
  std::string ogg = media_.Write("voice.ogg", OggClip(2 * kRate, oggPcm));
  std::string wav = media_.Write("click.wav", WavClip(2 * kRate, wavPcm));

  ASSERT_TRUE(AudioPlayer().Play(ogg, false));
  ASSERT_TRUE(AudioPlayer().Play(wav, false));
  std::string output = recorder.Output();
  EXPECT_TRUE(PlayedPartOfClip(output, wavPcm)) << "the Ogg clip still plays";

  ASSERT_TRUE(AudioPlayer().Play(ogg, false));
  output = recorder.Output();
  EXPECT_TRUE(PlayedPartOfClip(output, oggPcm)) << "the WAV clip still plays";
}

TEST_F(SystemAudioPlayerTest, StopAllCutsTheClip) {
  DiskAudioRecorder recorder(kBufferDelayMs);
  std::string pcm;
  // Play must not wait here, or the clip would be over before StopAll.
  ASSERT_TRUE(AudioPlayer().Play(media_.Write("voice.ogg", OggClip(2 * kRate, pcm)), false));
  AudioPlayer().StopAll();
  std::string output = recorder.Output();
  EXPECT_TRUE(PlayedPartOfClip(output, pcm));
}

TEST_F(SystemAudioPlayerTest, AFailingClipGivesFalse) {
  DiskAudioRecorder recorder;
  std::string pcm;
  EXPECT_FALSE(AudioPlayer().Play(media_ / "missing.ogg", true));
  EXPECT_FALSE(AudioPlayer().Play(media_ / "missing.wav", true));
  // The data is a valid Ogg clip; the extension alone makes the player refuse it.
  EXPECT_FALSE(AudioPlayer().Play(media_.Write("song.mp3", OggClip(1000, pcm)), true));
  EXPECT_TRUE(recorder.Output().empty());
}

}  // namespace
}  // namespace ka
