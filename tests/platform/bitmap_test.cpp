#include "platform/graphics/bitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/qt_color.h"

namespace plat {
namespace {

TEST(Bitmap, NewBitmapIsWhiteThirtyTwoBitRgb) {
  const Bitmap bitmap(3, 2);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bitmap.Pixel(2, 1), kWhite);
}

TEST(Bitmap, MakeRgb32KeepsTheColoursOfAPalettedPicture) {
  QImage paletted(2, 1, QImage::Format_Indexed8);
  paletted.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
  // The indexes are crossed, pixel 0 using entry 1, so colours taken in palette order instead of
  // by index would fail.
  paletted.setPixel(0, 0, 1);
  paletted.setPixel(1, 0, 0);
  Bitmap bitmap(paletted);
  bitmap.MakeRgb32();
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bitmap.Pixel(0, 0), RgbColor(200, 100, 50));
  EXPECT_EQ(bitmap.Pixel(1, 0), RgbColor(10, 20, 30));
  Bitmap empty;
  empty.MakeRgb32();
  EXPECT_TRUE(empty.Empty());
}

TEST(Bitmap, EmptyBitmaps) {
  EXPECT_TRUE(Bitmap().Empty());
  EXPECT_TRUE(Bitmap(0, 5).Empty());
  EXPECT_TRUE(Bitmap(-1, 5).Empty());
}

TEST(Bitmap, PixelsAreEngineColours) {
  Bitmap bitmap(2, 2);
  bitmap.SetPixel(1, 0, kRed);
  EXPECT_EQ(bitmap.Pixel(1, 0), kRed);
  // The engine colour keeps red in its low byte and Qt keeps it in bits 16 to 23, so this catches
  // a swap of red and blue.
  EXPECT_EQ(bitmap.Image().pixel(1, 0), qRgb(255, 0, 0));
}

TEST(Bitmap, OutsideThePictureNothingIsReadOrWritten) {
  Bitmap bitmap(2, 2);
  bitmap.SetPixel(2, 0, kBlack);
  bitmap.SetPixel(-1, 1, kBlack);
  EXPECT_EQ(bitmap.Pixel(2, 0), kInvalidColor);
  EXPECT_EQ(bitmap.Pixel(0, -1), kInvalidColor);
  // A write at (2, 0) without a range check could land at the start of the next row, so the whole
  // picture is read back.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(bitmap.Pixel(x, y), kWhite);
  }
}

TEST(Bitmap, ResizingKeepsTheSharedPartAndAddsWhite) {
  Bitmap bitmap(2, 2);
  bitmap.SetPixel(0, 1, kBlue);
  bitmap.SetPixel(1, 1, kRed);
  bitmap.SetHeight(4);
  ASSERT_EQ(bitmap.Height(), 4);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Pixel(0, 1), kBlue);
  EXPECT_EQ(bitmap.Pixel(1, 1), kRed);
  EXPECT_EQ(bitmap.Pixel(0, 3), kWhite);
  bitmap.SetWidth(1);
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_EQ(bitmap.Pixel(0, 1), kBlue);
  EXPECT_EQ(bitmap.Pixel(1, 1), kInvalidColor);
  bitmap.SetSize(3, 2);
  EXPECT_EQ(bitmap.Pixel(0, 1), kBlue);
  EXPECT_EQ(bitmap.Pixel(2, 1), kWhite);
  EXPECT_EQ(bitmap.Pixel(1, 0), kWhite);
  bitmap.SetSize(0, 4);
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetSize(2, 1);
  EXPECT_EQ(bitmap.Pixel(1, 0), kWhite) << "an empty bitmap grows white";
}

TEST(Bitmap, ResizingAPalettedPictureKeepsItsColoursAsRgb) {
  QImage paletted(2, 1, QImage::Format_Indexed8);
  paletted.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
  paletted.setPixel(0, 0, 1);
  paletted.setPixel(1, 0, 0);
  Bitmap bitmap(paletted);
  const Bitmap copy = bitmap;
  bitmap.SetSize(3, 2);
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(bitmap.Pixel(0, 0), RgbColor(200, 100, 50));
  EXPECT_EQ(bitmap.Pixel(1, 0), RgbColor(10, 20, 30));
  EXPECT_EQ(bitmap.Pixel(2, 0), kWhite);
  EXPECT_EQ(bitmap.Pixel(0, 1), kWhite);
  EXPECT_EQ(copy.Width(), 2) << "a copy keeps its own size";
}

TEST(Bitmap, CopiesAreIndependent) {
  Bitmap original(1, 1);
  Bitmap copy = original;
  // QImage shares its pixels between copies until one is written, so this write must not reach the
  // original.
  copy.SetPixel(0, 0, kBlack);
  EXPECT_EQ(original.Pixel(0, 0), kWhite);
  Bitmap moved = std::move(copy);
  EXPECT_EQ(moved.Pixel(0, 0), kBlack);
  original = moved;
  EXPECT_EQ(original.Pixel(0, 0), kBlack);
}

TEST(Bitmap, PalettedPictureReadsItsPaletteAndBecomesRgbWhenWritten) {
  QImage image(2, 1, QImage::Format_Indexed8);
  image.setColorTable({qRgb(0, 128, 0), qRgb(255, 255, 0)});
  image.setPixel(0, 0, 0);
  image.setPixel(1, 0, 1);
  Bitmap bitmap(image);
  EXPECT_EQ(bitmap.Pixel(0, 0), RgbColor(0, 128, 0));
  EXPECT_EQ(bitmap.Image().format(), QImage::Format_Indexed8);
  // Red is not in the palette, so the write needs a format that can hold it, and the untouched
  // pixel must keep its looked-up colour.
  bitmap.SetPixel(0, 0, kRed);
  EXPECT_EQ(bitmap.Image().depth(), 32);
  EXPECT_EQ(bitmap.Pixel(0, 0), kRed);
  EXPECT_EQ(bitmap.Pixel(1, 0), RgbColor(255, 255, 0));
}

}  // namespace
}  // namespace plat
