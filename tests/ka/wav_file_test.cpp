// The WAV file's writer and reader: the writer's layout byte for byte, the round trip, the
// reader on chunks in other orders and of other kinds, and the files it refuses.

#include "ka/base/wav_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ka {
namespace {

using namespace std::string_literals;

const std::vector<int16_t> kSamples = {1, -1, 0x1234, -32768};
const std::string kSampleBytes = "\x01\0\xFF\xFF\x34\x12\0\x80"s;

std::string Le32(uint32_t value) {
  std::string bytes;
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  return bytes;
}

// A chunk with its pad byte when its size is odd.
std::string Chunk(std::string_view id, std::string_view body) {
  return std::string(id) + Le32(static_cast<uint32_t>(body.size())) + std::string(body) +
         (body.size() % 2 ? "\0"s : "");
}

// A RIFF WAVE form around the chunks.
std::string Form(std::string_view chunks) {
  return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + std::string(chunks);
}

// The parts of a file the writer wrote: its "fmt " chunk and its "data" chunk.
const std::string kWritten = WritePcmWav(kSamples, 2, 8000);
const std::string kFormatChunk = kWritten.substr(12, 24);
const std::string kDataChunk = kWritten.substr(36);

TEST(WavFile, WritesTheFormatAndDataChunksBehindTheRiffHeader) {
  // PCM, 2 channels, 8000 Hz, 32000 bytes per second, 4 bytes a frame, 16 bits.
  const std::string format = "\x01\0\x02\0"s + Le32(8000) + Le32(32000) + "\x04\0\x10\0"s;
  EXPECT_EQ(kWritten, "RIFF" + Le32(44) + "WAVE" + "fmt " + Le32(16) + format + "data" + Le32(8) +
                          kSampleBytes);
  EXPECT_EQ(kWritten.size(), kWavHeaderSize + kSampleBytes.size());
}

TEST(WavFile, ReadsBackWhatWasWritten) {
  const std::optional<WavContents> read = ReadPcmWav(kWritten);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, (WavFormat{2, 8000, 16}));
  EXPECT_EQ(read->data, kSampleBytes);
}

TEST(WavFile, NoSamplesIsAHeaderAlone) {
  const std::string file = WritePcmWav({}, 1, 22050);
  EXPECT_EQ(file.size(), kWavHeaderSize);
  const std::optional<WavContents> read = ReadPcmWav(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, (WavFormat{1, 22050, 16}));
  EXPECT_TRUE(read->data.empty());
}

TEST(WavFile, SkipsChunksItDoesNotKnowWithTheirPadBytes) {
  const std::string file =
      Form(Chunk("LIST", "odd") + kFormatChunk + Chunk("fact", "\x04\0\0\0"s) + kDataChunk);
  const std::optional<WavContents> read = ReadPcmWav(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, (WavFormat{2, 8000, 16}));
  EXPECT_EQ(read->data, kSampleBytes);
}

TEST(WavFile, ReadsSamplesOfOtherWidths) {
  // Mono, 11025 Hz, 11025 bytes per second, 1 byte a frame, 8 bits; three samples and a pad.
  const std::string format = "\x01\0\x01\0"s + "\x11\x2B\0\0"s + "\x11\x2B\0\0"s + "\x01\0\x08\0"s;
  const std::optional<WavContents> read =
      ReadPcmWav(Form(Chunk("fmt ", format) + Chunk("data", "\x80\x81\x7F")));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->format, (WavFormat{1, 11025, 8}));
  EXPECT_EQ(read->data, "\x80\x81\x7F");
}

// The written file with one byte changed.
std::string WrittenWithByte(size_t at, char value) {
  std::string file = kWritten;
  file[at] = value;
  return file;
}

struct RefusedFile {
  const char* name;
  std::string bytes;
};

class RefusedWavFileTest : public ::testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedWavFileTest, IsNoPcmWavFile) { EXPECT_FALSE(ReadPcmWav(GetParam().bytes).has_value()); }

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedWavFileTest,
    ::testing::Values(
        RefusedFile{"Empty", ""}, RefusedFile{"HeaderCutShort", kWritten.substr(0, 11)},
        RefusedFile{"NotRiff", WrittenWithByte(0, 'X')},
        RefusedFile{"NotWave", WrittenWithByte(8, 'X')},
        RefusedFile{"RiffSizeBeyondTheFile", WrittenWithByte(4, 0x2D)},
        RefusedFile{"RiffSizeShortOfTheFile", kWritten + "\0\0"s},
        RefusedFile{"ChunkBeyondTheFile", WrittenWithByte(40, 0x0A)},
        RefusedFile{"NoFormat", Form(kDataChunk)},
        RefusedFile{"DataBeforeTheFormat", Form(kDataChunk + kFormatChunk)},
        RefusedFile{"NoData", Form(kFormatChunk)},
        RefusedFile{"NotPcm", WrittenWithByte(20, 3)},
        RefusedFile{"FormatCutShort", Form(Chunk("fmt ", kFormatChunk.substr(8, 14)) + kDataChunk)},
        RefusedFile{"NoChannels", WrittenWithByte(22, 0)},
        RefusedFile{"NoSamplesPerSecond",
                    Form(Chunk("fmt ", "\x01\0\x02\0"s + Le32(0) + Le32(0) + "\x04\0\x10\0"s) +
                         kDataChunk)},
        RefusedFile{"BytesPerSecondDisagree", WrittenWithByte(28, 1)},
        RefusedFile{"BlockAlignmentDisagrees", WrittenWithByte(32, 2)},
        RefusedFile{"BitsNotWholeBytes", WrittenWithByte(34, 12)},
        RefusedFile{"DataNotWholeFrames",
                    Form(kFormatChunk + Chunk("data", kSampleBytes.substr(0, 6)))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ka
