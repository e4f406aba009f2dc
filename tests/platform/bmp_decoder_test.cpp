/*
 * Feeds hand-made BMP files to the decoder and compares either the pixels or the error text.
 * WriteBmp turns a BmpSpec into the bytes of a file. The small helpers here build such specs and
 * can be nested, so a case can combine top-down order, the core header or bit masks with a pixel
 * format. One table covers valid formats, the other damaged files, which must raise EPictureError
 * with the reason listed for them.
 */
#include "platform/picture/bmp_decoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "support/picture_writer.h"

namespace plat {
namespace {

using vexa_test::BmpSpec;
using vexa_test::WriteBmp;

// Every case is a picture of 3 x 2 pixels; expected lists its rows from the top.
struct BmpCase {
  const char* label;
  BmpSpec spec;
  std::vector<Color> expected;
  // True if the decoded image must still be Format_Indexed8; the formats above 8 bits must come
  // out in another one.
  bool indexed;
};

const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};  // $00RRGGBB
// As indexes into kPalette this is 1 2 3 over 0 3 1, so a bottom-up file stores the row 0 3 1
// first.
const std::vector<Color> kIndexedPicture = {kRed, kGreen, kBlue, kBlack, kBlue, kRed};

class BmpDecoderTest : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecoderTest, DecodesEveryPixel) {
  std::string file = WriteBmp(GetParam().spec);
  Bitmap bitmap = DecodeBmp(file.data(), file.size());
  ASSERT_EQ(bitmap.Width(), 3);
  ASSERT_EQ(bitmap.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(bitmap.Pixel(x, y), GetParam().expected[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
    }
  }
  EXPECT_EQ(bitmap.Image().format() == QImage::Format_Indexed8, GetParam().indexed);
}

// Builds the spec of a 3 by 2 picture whose pixels are the raw stored bytes, with row padding or
// run codes included. The damage cases pass an empty string for a file without pixel data.
BmpSpec Spec(uint16_t bits, uint32_t compression, std::string pixels) {
  BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.bits = bits;
  spec.compression = compression;
  spec.pixels = std::move(pixels);
  // Depths up to 8 bits store indexes and need a palette; OneBit replaces these four entries with
  // two of its own.
  if (bits <= 8) spec.palette = kPalette;
  return spec;
}

BmpSpec TopDown(BmpSpec spec) {
  spec.topDown = true;
  return spec;
}

BmpSpec Core(BmpSpec spec) {
  spec.coreHeader = true;
  return spec;
}

// Sets the bit fields used with compression 3. With 0xF800, 0x07E0 and 0x001F the word 0xF800 is
// full red, while SixteenBits has no masks and there 0x7C00 is full red.
BmpSpec Masks(BmpSpec spec, uint32_t red, uint32_t green, uint32_t blue) {
  spec.masks = {red, green, blue};
  return spec;
}

// Rows are stored bottom-up unless the picture is top-down; each row is padded to 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Formats, BmpDecoderTest,
    ::testing::Values(
        BmpCase{"OneBit",
                [] {
                  // 0x40 is 0100 0000, so its first three bits give black, white, black for the
                  // bottom row; 0xA0 is 1010 0000 and gives white, black, white for the top.
                  BmpSpec spec = Spec(1, 0, std::string("\x40\0\0\0\xA0\0\0\0", 8));
                  spec.palette = {0x000000, 0xFFFFFF};
                  return spec;
                }(),
                {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}, true},
        BmpCase{"FourBits", Spec(4, 0, std::string("\x03\x10\0\0\x12\x30\0\0", 8)), kIndexedPicture, true},
        BmpCase{"EightBits", Spec(8, 0, std::string("\x00\x03\x01\0\x01\x02\x03\0", 8)), kIndexedPicture, true},
        BmpCase{"EightBitsTopDown", TopDown(Spec(8, 0, std::string("\x01\x02\x03\0\x00\x03\x01\0", 8))),
                kIndexedPicture, true},
        BmpCase{"EightBitsCoreHeader", Core(Spec(8, 0, std::string("\x00\x03\x01\0\x01\x02\x03\0", 8))),
                kIndexedPicture, true},
        // Runs of one each: 0, 3, 1, end of line; 1 2 3 as literals (padded), end of picture.
        BmpCase{"RunLengthEightBits",
                Spec(8, 1, std::string("\x01\x00\x01\x03\x01\x01\x00\x00\x00\x03\x01\x02\x03\x00\x00\x01", 16)),
                kIndexedPicture, true},
        // A run of two alternating nibbles 0 3, a run of 1; end of line; literals 1 2 3.
        BmpCase{"RunLengthFourBits",
                Spec(4, 2, std::string("\x02\x03\x01\x11\x00\x00\x00\x03\x12\x30\x00\x01", 12)),
                kIndexedPicture, true},
        // A move two pixels right, a run of 1; end of line; a run of 1, a run of two 2s.
        BmpCase{"RunLengthWithAMove",
                Spec(8, 1, std::string("\x00\x02\x02\x00\x01\x01\x00\x00\x01\x01\x02\x02\x00\x01", 14)),
                {kRed, kGreen, kGreen, kBlack, kBlack, kRed}, true},
        BmpCase{"SixteenBits", Spec(16, 0, std::string("\x1F\x00\x00\x00\x00\x7C\0\0\x00\x7C\xE0\x03\x1F\x00\0\0", 16)),
                {kRed, kGreen, kBlue, kBlue, kBlack, kRed}, false},
        BmpCase{"SixteenBitsFields",
                Masks(Spec(16, 3, std::string("\x1F\x00\x00\x00\x00\xF8\0\0\x00\xF8\xE0\x07\x1F\x00\0\0", 16)), 0xF800,
                      0x07E0, 0x001F),
                {kRed, kGreen, kBlue, kBlue, kBlack, kRed}, false},
        BmpCase{"TwentyFourBits",
                Spec(24, 0, std::string("\xFF\x00\x00\x00\x00\x00\x00\x00\xFF\0\0\0"
                                        "\x00\x00\xFF\x00\xFF\x00\xFF\x00\x00\0\0\0", 24)),
                {kRed, kGreen, kBlue, kBlue, kBlack, kRed}, false},
        BmpCase{"ThirtyTwoBits",
                Spec(32, 0, std::string("\xFF\x00\x00\x80\x00\x00\x00\x80\x00\x00\xFF\x80"
                                        "\x00\x00\xFF\x80\x00\xFF\x00\x80\xFF\x00\x00\x80", 24)),
                {kRed, kGreen, kBlue, kBlue, kBlack, kRed}, false},
        BmpCase{"ThirtyTwoBitsFields",
                Masks(Spec(32, 3, std::string("\x00\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x00\xFF"
                                              "\x00\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00", 24)),
                      0xFF000000, 0x00FF0000, 0x0000FF00),
                {kRed, kGreen, kBlue, kBlue, kBlack, kRed}, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct BrokenCase {
  const char* label;
  std::string file;
  const char* reason;
};

class BrokenBmpTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBmpTest, GivesAClearError) {
  try {
    DecodeBmp(GetParam().file.data(), GetParam().file.size());
    FAIL() << "decoded";
  } catch (const EPictureError& e) {
    EXPECT_EQ(e.Message(), std::string("Bitmap image is not valid (") + GetParam().reason + ")");
  }
}

// An intact file with the pixels of the EightBits case, which damage cases then cut short or
// alter.
std::string Valid() { return WriteBmp(Spec(8, 0, std::string("\x00\x03\x01\0\x01\x02\x03\0", 8))); }

// The header claims the given size but no pixel data follows, so "no pixels" and "too large" are
// reported only if the header is judged before the data is looked for.
BmpSpec Sized(int32_t width, int32_t height) {
  BmpSpec spec = Spec(24, 0, "");
  spec.width = width;
  spec.height = height;
  return spec;
}

// 5000 by 5000 would need 75,000,000 bytes and passes the size limit, so the missing pixels are
// reported as truncated, while 100000 by 100000 is refused for its size. RunLengthEndsEarly codes
// three pixels and an end of line, then stops before the second row.
INSTANTIATE_TEST_SUITE_P(
    Damage, BrokenBmpTest,
    ::testing::Values(
        BrokenCase{"Empty", "", "not a bitmap file"},
        BrokenCase{"NotABitmap", "GIF89a and some more bytes", "not a bitmap file"},
        BrokenCase{"PixelsCut", Valid().substr(0, Valid().size() - 1), "truncated"},
        BrokenCase{"HeaderCut", Valid().substr(0, 30), "truncated"},
        BrokenCase{"NoWidth", WriteBmp(Sized(0, 2)), "no pixels"},
        BrokenCase{"NegativeWidth", WriteBmp(Sized(-3, 2)), "no pixels"},
        BrokenCase{"Huge", WriteBmp(Sized(100000, 100000)), "too large"},
        BrokenCase{"HugeButSmallFile", WriteBmp(Sized(5000, 5000)), "truncated"},
        BrokenCase{"UnknownBits", WriteBmp(Spec(7, 0, "")), "unsupported bit count"},
        BrokenCase{"RunLengthMismatch", WriteBmp(Spec(24, 1, "")), "compression does not match the bit count"},
        BrokenCase{"RunLengthTopDown", WriteBmp(TopDown(Spec(8, 1, std::string("\0\1", 2)))),
                   "compressed pictures cannot be top-down"},
        BrokenCase{"RunLengthEndsEarly", WriteBmp(Spec(8, 1, std::string("\x03\x01\x00\x00", 4))), "truncated"},
        BrokenCase{"EmptyField", WriteBmp(Masks(Spec(32, 3, std::string(24, '\0')), 0xFF, 0, 0xFF00)), "empty bit field"},
        BrokenCase{"UnknownCompression", WriteBmp(Spec(24, 9, "")), "unsupported compression"},
        BrokenCase{"UnknownHeader",
                   [] {
                     std::string file = Valid();
                     // Offset 14 follows the 14-byte file header and is the low byte of the info
                     // header's size; 20 is neither the 12 of the core header nor the 40 of the
                     // usual one.
                     file[14] = 20;
                     return file;
                   }(),
                   "unknown header"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(BmpDecoder, IndexesBeyondThePaletteAreBlack) {
  // 0xFE is the third index of the row stored first, which is the bottom one, so it lands at (2,
  // 1), while the palette has just four entries.
  BmpSpec spec = Spec(8, 0, std::string("\x00\x03\xFE\0\x01\x02\x03\0", 8));
  std::string file = WriteBmp(spec);
  Bitmap bitmap = DecodeBmp(file.data(), file.size());
  EXPECT_EQ(bitmap.Pixel(2, 1), kBlack);
}

}  // namespace
}  // namespace plat
