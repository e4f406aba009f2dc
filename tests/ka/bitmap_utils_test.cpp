/*
 * Checks the helpers that turn a picture into a glyph stacked on its mask, recognise an empty
 * bitmap and reset a text font. The mask tests let MakeMaskGlyph change a small bitmap in place
 * and read pixels back: rows above the old height are the picture, rows from the old height down
 * are the mask.
 */
#include "ka/bitmap_utils.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/color.h"

namespace ka {
namespace {

using plat::Bitmap;
using plat::Color;

constexpr Color kGrey = 0x808080;  // the transparent colour: the bottom-left pixel below
constexpr Color kRed = plat::kRed;
constexpr Color kBlue = plat::kBlue;
constexpr Color kBlack = plat::kBlack;
constexpr Color kWhite = plat::kWhite;

// 3 x 2:  red   grey  black
//         grey  blue  grey
Bitmap Picture() {
  Bitmap bitmap(3, 2);
  // The table is indexed row first, while SetPixel takes x first.
  const Color rows[2][3] = {{kRed, kGrey, kBlack}, {kGrey, kBlue, kGrey}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) bitmap.SetPixel(x, y, rows[y][x]);
  }
  return bitmap;
}

TEST(MakeMaskGlyph, UpperHalfIsThePictureWithTransparentPixelsBlackLowerHalfTheMask) {
  Bitmap bitmap = Picture();
  MakeMaskGlyph(bitmap);
  ASSERT_EQ(bitmap.Width(), 3);
  // The size checks are fatal because the loop below reads rows 2 and 3, which exist only once the
  // height has doubled.
  ASSERT_EQ(bitmap.Height(), 4);
  const Color expected[4][3] = {
      {kRed, kBlack, kBlack},    // the black pixel was black already and is opaque
      {kBlack, kBlue, kBlack},
      {kBlack, kWhite, kBlack},  // mask: white where transparent
      {kWhite, kBlack, kWhite},
  };
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap.Pixel(x, y), expected[y][x]) << "pixel " << x << "," << y;
  }
}

TEST(MakeMaskGlyph, TransparentColourIsTakenFromTheBottomLeftPixelOnly) {
  Bitmap bitmap(2, 2);  // white, bottom-left blue
  bitmap.SetPixel(0, 1, kBlue);
  MakeMaskGlyph(bitmap);
  EXPECT_EQ(bitmap.Pixel(0, 0), kWhite);  // white is opaque here
  EXPECT_EQ(bitmap.Pixel(0, 1), kBlack);
  EXPECT_EQ(bitmap.Pixel(0, 2), kBlack);
  EXPECT_EQ(bitmap.Pixel(0, 3), kWhite);
}

TEST(MakeMaskGlyph, WorksOnAPalettedPicture) {
  QImage image(2, 1, QImage::Format_Indexed8);
  // With a single row, pixel (0, 0) is also the bottom-left one. It holds index 1, so the colour
  // looked up there, (10, 20, 30), is the transparent one and the blue at index 0 stays.
  image.setColorTable({qRgb(0, 0, 255), qRgb(10, 20, 30)});
  image.setPixel(0, 0, 1);
  image.setPixel(1, 0, 0);
  Bitmap bitmap(image);
  MakeMaskGlyph(bitmap);
  ASSERT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(bitmap.Pixel(0, 0), kBlack);
  EXPECT_EQ(bitmap.Pixel(1, 0), plat::RgbColor(0, 0, 255));
  EXPECT_EQ(bitmap.Pixel(0, 1), kWhite);
  EXPECT_EQ(bitmap.Pixel(1, 1), kBlack);
}

TEST(MakeMaskGlyph, EmptyBitmapIsLeftAlone) {
  Bitmap bitmap;
  MakeMaskGlyph(bitmap);
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Height(), 0);
}

TEST(IsBitmapEmpty, NoBitmapOrNoPixels) {
  EXPECT_TRUE(IsBitmapEmpty(nullptr));
  const Bitmap none;
  EXPECT_TRUE(IsBitmapEmpty(&none));
  // A width alone is not enough: with height 0 there are no pixels.
  const Bitmap flat(4, 0);
  EXPECT_TRUE(IsBitmapEmpty(&flat));
  const Bitmap dot(1, 1);
  EXPECT_FALSE(IsBitmapEmpty(&dot));
}

TEST(SetDefaultTextFont, WhiteArialNinePointsWithoutStyle) {
  // Name, size, style and colour all start off different from the expected values, so a field left
  // unset would show.
  plat::Font font{"Courier New", 20, plat::kFontBold | plat::kFontUnderline, kRed};
  SetDefaultTextFont(font);
  EXPECT_EQ(font, (plat::Font{"Arial", 9, 0, kWhite}));
}

}  // namespace
}  // namespace ka
