/*
 * Checks that DecodeJpeg turns colour, grey and CMYK data into a bitmap and reports damaged data
 * as an EPictureError. The pictures are encoded in memory from known pixels, decoded again and
 * sampled at a few points. Colours are compared within a margin because the coding is lossy. The
 * damage table spoils a good picture in different ways and compares the exact message.
 */
#include "platform/picture/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/picture_writer.h"

namespace plat {
namespace {

using vexa_test::EncodeJpeg;
using vexa_test::JpegPixels;

// A 16 x 16 picture in four solid quarters: red, green / blue, white.
std::string QuarterPixels() {
  // Three bytes per pixel in the order red, green, blue, row by row from the top: 16 * 16 * 3 =
  // 768 bytes.
  std::string pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      bool right = x >= 8;
      bool bottom = y >= 8;
      // White needs all three channels, so the bottom right quarter appears in each of these
      // conditions.
      int r = (!bottom && !right) || (bottom && right) ? 255 : 0;
      int g = (!bottom && right) || (bottom && right) ? 255 : 0;
      int b = bottom ? 255 : 0;
      pixels += static_cast<char>(r);
      pixels += static_cast<char>(g);
      pixels += static_cast<char>(b);
    }
  }
  return pixels;
}

// Lossy coding moves solid colours by a few steps; each channel is checked within a margin.
void ExpectNear(Color actual, Color expected, const char* where) {
  // A Color holds one channel in each of its three low bytes; the shift binds tighter than the
  // mask, so each pass isolates one of them.
  for (int shift : {0, 8, 16}) {
    int a = actual >> shift & 0xFF;
    int e = expected >> shift & 0xFF;
    EXPECT_LE(std::abs(a - e), 12) << where << " channel at bit " << shift;
  }
}

TEST(JpegDecoder, DecodesAColourPictureToThirtyTwoBitPixels) {
  std::string jpeg = EncodeJpeg(16, 16, JpegPixels::Rgb, QuarterPixels());
  Bitmap bitmap = DecodeJpeg(jpeg.data(), jpeg.size());
  ASSERT_EQ(bitmap.Width(), 16);
  ASSERT_EQ(bitmap.Height(), 16);
  // The samples lie well inside their quarters, since lossy coding blurs colours near an edge.
  // Four different colours also reveal swapped channels or a picture turned upside down.
  ExpectNear(bitmap.Pixel(3, 3), kRed, "top left");
  ExpectNear(bitmap.Pixel(12, 3), kGreen, "top right");
  ExpectNear(bitmap.Pixel(3, 12), kBlue, "bottom left");
  ExpectNear(bitmap.Pixel(12, 12), kWhite, "bottom right");
}

TEST(JpegDecoder, DecodesAGreyPictureToGreyPixels) {
  // One byte per pixel here; the decoder has to spread it to three equal channels.
  std::string pixels(8 * 8, static_cast<char>(0x80));
  std::string jpeg = EncodeJpeg(8, 8, JpegPixels::Grey, pixels);
  Bitmap bitmap = DecodeJpeg(jpeg.data(), jpeg.size());
  ExpectNear(bitmap.Pixel(4, 4), RgbColor(0x80, 0x80, 0x80), "centre");
}

TEST(JpegDecoder, DecodesAnAdobeCmykPicture) {
  // Adobe stores inverted inks: full cyan and no other ink is 00 FF FF FF.
  std::string pixels;
  // The length 4 is needed because the ink bytes start with a zero, at which a plain C string
  // would end.
  for (int i = 0; i < 8 * 8; ++i) pixels += std::string("\x00\xFF\xFF\xFF", 4);
  std::string jpeg = EncodeJpeg(8, 8, JpegPixels::Cmyk, pixels);
  Bitmap bitmap = DecodeJpeg(jpeg.data(), jpeg.size());
  ExpectNear(bitmap.Pixel(4, 4), RgbColor(0, 255, 255), "centre");
}

struct DamageCase {
  const char* label;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  std::string (*damage)(std::string);
  const char* message;
};

class JpegDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(JpegDamageTest, GivesAClearErrorForThePicture) {
  // Each case spoils its own freshly encoded picture; the ones that return fixed text ignore it.
  std::string jpeg = GetParam().damage(EncodeJpeg(16, 16, JpegPixels::Rgb, QuarterPixels()));
  try {
    DecodeJpeg(jpeg.data(), jpeg.size());
    // Reached only if no exception was thrown; a decoder that returns a partly filled bitmap for
    // cut data fails here.
    FAIL() << "decoded";
  } catch (const EPictureError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

// Data cut in half and data cut to 20 bytes must end in the same message. The third case names the
// two bytes it found, 0x47 and 0x49, which are the letters G and I. Empty input has a message of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Damage, JpegDamageTest,
    ::testing::Values(
        DamageCase{"Truncated", [](std::string j) { return j.substr(0, j.size() / 2); },
                   "JPEG error: Premature end of JPEG file"},
        DamageCase{"HeaderOnly", [](std::string j) { return j.substr(0, 20); },
                   "JPEG error: Premature end of JPEG file"},
        DamageCase{"NotAJpeg", [](std::string) { return std::string("GIF89a and more"); },
                   "JPEG error: Not a JPEG file: starts with 0x47 0x49"},
        DamageCase{"Empty", [](std::string) { return std::string(); }, "JPEG error: the picture is empty"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plat
