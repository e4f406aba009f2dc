// The bitmap behind the Qt-free picture interface: each format goes to its decoder, and a
// picture that cannot be decoded leaves the bitmap as it was.

#include "platform/picture/bitmap_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/picture/picture_error.h"
#include "support/picture_writer.h"

namespace plat {
namespace {

// A 2 x 2 bitmap, red and green on top, blue and white below.
std::string SmallBmp() {
  vexa_test::BmpSpec spec;
  spec.width = 2;
  spec.height = 2;
  spec.bits = 24;
  spec.pixels = std::string("\xFF\x00\x00\xFF\xFF\xFF\0\0\x00\x00\xFF\x00\xFF\x00\0\0", 16);
  return vexa_test::WriteBmp(spec);
}

std::string BlueJpeg() {
  std::string pixels;
  for (int i = 0; i < 8 * 8; ++i) pixels += {'\0', '\0', '\xFF'};
  return vexa_test::EncodeJpeg(8, 8, vexa_test::JpegPixels::Rgb, pixels);
}

TEST(BitmapPicture, DecodesEachFormatIntoTheBitmap) {
  Bitmap bitmap;
  BitmapPicture picture(bitmap);
  const std::string jpeg = BlueJpeg();
  picture.Decode(PictureFormat::Jpeg, jpeg.data(), jpeg.size());
  ASSERT_EQ(bitmap.Width(), 8);
  EXPECT_NEAR(bitmap.Pixel(4, 4) >> 16 & 0xFF, 255, 8);  // blue
  EXPECT_NEAR(bitmap.Pixel(4, 4) & 0xFF, 0, 8);
  const std::string bmp = SmallBmp();
  picture.Decode(PictureFormat::Bmp, bmp.data(), bmp.size());
  ASSERT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Pixel(0, 0), kRed);
  EXPECT_EQ(bitmap.Pixel(1, 0), kGreen);
  EXPECT_EQ(bitmap.Pixel(0, 1), kBlue);
  EXPECT_EQ(bitmap.Pixel(1, 1), kWhite);
}

TEST(BitmapPicture, DamagedDataRaisesTheDecodersErrorAndLeavesTheBitmap) {
  Bitmap bitmap(3, 3);
  BitmapPicture picture(bitmap);
  const std::string damaged = "not a picture";
  EXPECT_THROW(picture.Decode(PictureFormat::Jpeg, damaged.data(), damaged.size()), EPictureError);
  EXPECT_THROW(picture.Decode(PictureFormat::Bmp, damaged.data(), damaged.size()), EPictureError);
  EXPECT_EQ(bitmap.Width(), 3);
}

}  // namespace
}  // namespace plat
