// The VXBC file's writer and its two readers (from a stream, as the director loads, and from
// memory, as the disassembler reads): the layout byte for byte, the round trip, and what the
// loader does with files that are too short or whose fields are not what the writer writes.

#include "vexa/vm/vxbc_file.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/base/memory_stream.h"

namespace vx {
namespace {

using namespace std::string_literals;

TEST(VxbcFile, WritesTheHeaderFieldsLittleEndianBeforeTheImage) {
  EXPECT_EQ(WriteVxbcFile(0x01020304, -2, "ab"),
            "VXBC"s + "\0\0\0\0"s + "\x04\x03\x02\x01"s + "\xFE\xFF\xFF\xFF"s + "\x02\0\0\0"s +
                "ab");
}

TEST(VxbcFile, BothReadersGiveBackWhatWasWritten) {
  const std::string image("\x20\x05\0literal\0"s);
  const std::string file = WriteVxbcFile(7, 0x7FFFFFFF, image);
  const VxbcHeader expected{"VXBC", 0, 7, 0x7FFFFFFF, static_cast<int32_t>(image.size())};

  const std::optional<VxbcFile> split = SplitVxbcFile(file);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->header, expected);
  EXPECT_EQ(split->image, image);

  ka::MemoryStream stream(file);
  EXPECT_EQ(ReadVxbcHeader(stream), expected);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(kVxbcHeaderSize))
      << "the stream stands at the first image byte";
}

TEST(VxbcFile, AnEmptyImageIsAHeaderAlone) {
  const std::string file = WriteVxbcFile(0, 0, "");
  EXPECT_EQ(file.size(), kVxbcHeaderSize);
  const std::optional<VxbcFile> split = SplitVxbcFile(file);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->header.imageSize, 0);
  EXPECT_TRUE(split->image.empty());
}

struct ShortFile {
  const char* name;
  std::string bytes;
};

class ShortVxbcFileTest : public ::testing::TestWithParam<ShortFile> {};

TEST_P(ShortVxbcFileTest, LoadingFailsWithTheStreamReadErrorAndTheFileHasNoHeader) {
  ka::MemoryStream stream(GetParam().bytes);
  EXPECT_THROW(ReadVxbcHeader(stream), ka::EReadError);
  EXPECT_FALSE(SplitVxbcFile(GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShortVxbcFileTest,
    ::testing::Values(ShortFile{"Empty", ""}, ShortFile{"MagicOnly", "VXBC"},
                      ShortFile{"OneByteShort",
                                WriteVxbcFile(1, 2, "").substr(0, kVxbcHeaderSize - 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Magic, version and image size are read as they stand and decide nothing: the image is the
// rest of the file.
TEST(VxbcFile, FieldsTheWriterWouldNotWriteAreReadAsTheyStand) {
  std::string file = WriteVxbcFile(4, 8, "xyz");
  file.replace(0, 4, "JUNK");
  file[4] = 9;    // version
  file[16] = 1;   // image size
  file[19] = -1;  // ... and negative
  const VxbcHeader expected{"JUNK", 9, 4, 8, static_cast<int32_t>(0xFF000001u)};

  const std::optional<VxbcFile> split = SplitVxbcFile(file);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(split->header, expected);
  EXPECT_EQ(split->image, "xyz");

  ka::MemoryStream stream(file);
  EXPECT_EQ(ReadVxbcHeader(stream), expected);
  EXPECT_EQ(stream.Remaining(), 3);
}

}  // namespace
}  // namespace vx
