#include "ka/empty_wav.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "ka/base/wav_file.h"
#include "platform/fs/file_stream.h"
#include "platform/sound/wav_sound.h"
#include "support/audio_fixtures.h"
#include "support/scratch_directory.h"

namespace ka {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;

// The bytes written in hexadecimal digits, blanks between them ignored.
std::string FromHex(std::string_view hex) {
  // Blanks go first because the digit groups differ in length; what is left is read in pairs.
  std::string digits;
  for (char c : hex) {
    if (c != ' ') digits += c;
  }
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

// The empty recording, field by field.
const std::string kExpected = FromHex(
    "52494646 68000000 57415645"          // "RIFF", 104, "WAVE"
    " 666D7420 10000000 0100 0100"        // "fmt ", 16, PCM, mono
    " 22560000 44AC0000 0200 1000"        // 22050 Hz, 44100 bytes/s, align 2, 16 bits
    " 64617461 44000000"                  // "data", 68
    " FEFF FDFF 0000 FFFF FFFF FFFF FDFF FFFF FEFF FDFF 0000 FFFF FEFF 0000 FFFF 0000 0000"
    " FEFF FEFF FDFF FFFF FEFF 0000 0200 FEFF FEFF 0000 0000 0000 0000 FDFF FEFF 0000 FFFF");

TEST(EmptyWav, WritesTheTemplateByteForByte) {
  // Guards the constant itself: 44 + 68 = 112, and the RIFF size field holds 112 - 8 = 104.
  ASSERT_EQ(kExpected.size(), 112u);
  ScratchDirectory dir;
  CreateEmptyWav(dir / "rec.wav");
  EXPECT_EQ(ReadWholeFile(dir / "rec.wav"), kExpected);
}

TEST(EmptyWav, ReadsAsThirtyFourMonoSamplesAt22050Hertz) {
  ScratchDirectory dir;
  CreateEmptyWav(dir / "rec.wav");
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV((dir / "rec.wav").c_str(), &spec, &samples, &length), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 22050);
  EXPECT_EQ(spec.channels, 1);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(samples), length), kExpected.substr(kWavHeaderSize));
  SDL_FreeWAV(samples);
}

TEST(EmptyWav, PlaysItsSamples) {
  vexa_test::DiskAudioRecorder recorder;
  ScratchDirectory dir;
  CreateEmptyWav(dir / "rec.wav");
  ASSERT_TRUE(plat::PlayWavSound(dir / "rec.wav", true));
  EXPECT_TRUE(vexa_test::PlayedWholeClip(recorder.Output(), kExpected.substr(kWavHeaderSize)));
}

TEST(EmptyWav, TruncatesAnExistingFile) {
  ScratchDirectory dir;
  // Much longer than the 112 bytes of the recording, so a tail left in place would show.
  std::string path = dir.Write("rec.wav", std::string(5000, 'x'));
  CreateEmptyWav(path);
  EXPECT_EQ(ReadWholeFile(path), kExpected);
}

TEST(EmptyWav, AFileThatCannotBeCreatedRaisesTheCreationError) {
  ScratchDirectory dir;
  EXPECT_THROW(CreateEmptyWav(dir / "missing/rec.wav"), plat::EFCreateError);
  // The missing folder must not be created on the way to the error.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace ka
