/*
 * Opens Ogg Vorbis clips as whole files and as byte windows of a larger file and compares the PCM
 * read from them with a separate decoder's output. Open returns an empty result on failure and
 * puts the reason in its second argument.
 */
#include "platform/oggaudio/ogg_clip_source.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include "support/audio_fixtures.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ScratchDirectory;

constexpr int kRate = 22050;

// Everything the clip decodes.
std::string ReadAll(OggClipSource& clip) {
  std::string pcm;
  uint8_t buffer[3000];
  size_t got;
  while ((got = clip.Read(buffer, sizeof buffer)) > 0) pcm.append(reinterpret_cast<char*>(buffer), got);
  return pcm;
}

ClipLocation Window(const std::string& path, uint64_t offset, uint64_t size) { return {path, true, offset, size}; }

// Expected PCM comes from decoding the encoded clip, not from the tone, since Vorbis is lossy.
// pcm_ must stay declared after ogg_, which it is built from, and error_ starts as a failure so
// that a success that does not set it shows.
class OggClipSourceTest : public ::testing::Test {
 protected:
  std::string ogg_ = vexa_test::EncodeOggVorbis(vexa_test::Tone(kRate / 2, 2, kRate), 2, kRate);
  std::string pcm_ = vexa_test::DecodeOggVorbis(ogg_);
  ScratchDirectory dir_;
  OggAudioError error_ = kOggAudioInternal;
};

TEST_F(OggClipSourceTest, DecodesAWholeFile) {
  auto clip = OggClipSource::Open({dir_.Write("clip.ogg", ogg_)}, error_);
  ASSERT_TRUE(clip);
  EXPECT_EQ(error_, kOggAudioOk);
  EXPECT_EQ(clip->Format().rate, kRate);
  EXPECT_EQ(clip->Format().channels, 2);
  EXPECT_EQ(clip->Format().sampleFormat, AUDIO_S16LSB);
  EXPECT_EQ(ReadAll(*clip), pcm_);
}

TEST_F(OggClipSourceTest, DecodesAWindowOfALargerFileAsTheFileItself) {
  std::string archive = std::string(1000, 'A') + ogg_ + std::string(777, 'Z');
  auto clip = OggClipSource::Open(Window(dir_.Write("course.vxa", archive), 1000, ogg_.size()), error_);
  ASSERT_TRUE(clip);
  EXPECT_EQ(ReadAll(*clip), pcm_);
}

TEST_F(OggClipSourceTest, ACutWindowDecodesABeginningOfTheClip) {
  std::string ogg = vexa_test::EncodeOggVorbis(vexa_test::Tone(4 * kRate, 2, kRate), 2, kRate);
  std::string pcm = vexa_test::DecodeOggVorbis(ogg);
  // Two thirds of the bytes cut the stream off in mid-clip; what decodes must be a true prefix of
  // the full PCM.
  auto clip = OggClipSource::Open(Window(dir_.Write("course.vxa", "xx" + ogg), 2, ogg.size() * 2 / 3), error_);
  ASSERT_TRUE(clip);
  std::string decoded = ReadAll(*clip);
  EXPECT_GT(decoded.size(), 0u);
  EXPECT_LT(decoded.size(), pcm.size());
  EXPECT_EQ(decoded, pcm.substr(0, decoded.size()));
}

TEST_F(OggClipSourceTest, ReportsWhyAClipCannotBeOpened) {
  std::string archive = dir_.Write("course.vxa", "xx" + ogg_);
  struct Case {
    const char* what;
    ClipLocation location;
    OggAudioError error;
  };
  // The archive is ogg_.size() + 2 bytes long, so a window at 2 may hold ogg_.size() bytes and one
  // more fails. Offset UINT64_MAX plus 2 wraps round to 1, which a plain end check would accept.
  // The shifted window fits the file but misses the first byte of the Ogg signature; the empty one
  // fits too and holds no header.
  const Case cases[] = {
      {"missing file", {dir_ / "none.ogg"}, kOggAudioCannotOpen},
      {"directory", {dir_.MakeDirectory("sub.ogg")}, kOggAudioCannotOpen},
      {"window past the end", Window(archive, 2, ogg_.size() + 1), kOggAudioCannotOpen},
      {"window after the end", Window(archive, ogg_.size() + 3, 0), kOggAudioCannotOpen},
      {"huge window", Window(archive, UINT64_MAX, 2), kOggAudioCannotOpen},
      {"shifted window", Window(archive, 3, ogg_.size() - 1), kOggAudioNotVorbis},
      {"empty window", Window(archive, 2, 0), kOggAudioNotVorbis},
      {"WAV file", {dir_.Write("clip.wav", vexa_test::WavFile(vexa_test::Tone(100, 1, kRate), 1, kRate))},
       kOggAudioNotVorbis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(OggClipSource::Open(c.location, error_));
    EXPECT_EQ(error_, c.error);
  }
}

}  // namespace
}  // namespace plat
