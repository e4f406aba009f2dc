/*
 * Draws debug rectangles and rings on a white 250 x 250 bitmap and checks them by single pixels
 * and by counting colours. The rectangle's colour follows how often the overlay has been switched
 * on, which is state shared by the whole process. The fixture therefore turns developer mode on
 * before each test and off again afterwards.
 */
#include "ka/debug_drawing.h"

#include <gtest/gtest.h>

#include "ka/debug.h"

namespace ka {
namespace {

// Whether the colour appears in the 3 x 3 pixels around (x, y), where a circle's outline lies
// whichever way its pixels were rounded.
bool ColourNear(const plat::Bitmap& bitmap, int x, int y, plat::Color colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (bitmap.Pixel(x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

int CountColour(const plat::Bitmap& bitmap, plat::Color colour) {
  int count = 0;
  for (int y = 0; y < bitmap.Height(); ++y) {
    // The comparison adds 1 for a match and 0 otherwise.
    for (int x = 0; x < bitmap.Width(); ++x) count += bitmap.Pixel(x, y) == colour;
  }
  return count;
}

class DebugDrawing : public ::testing::Test {
 protected:
  DebugDrawing() { SetDeveloperModeForTesting(true); }
  ~DebugDrawing() override { SetDeveloperModeForTesting(false); }

  plat::Bitmap bitmap_{250, 250};
  plat::Canvas canvas_{bitmap_};
};

TEST_F(DebugDrawing, RectIsADottedOutlineSilverThenMagenta) {
  SetDebugOverlay(true);
  DrawDebugRect(canvas_, TRect{10, 10, 50, 40});
  EXPECT_EQ(bitmap_.Pixel(10, 10), kDebugRectOddColor);
  EXPECT_EQ(bitmap_.Pixel(12, 10), kDebugRectOddColor);
  EXPECT_EQ(bitmap_.Pixel(13, 10), plat::kWhite);  // a gap of the dots
  EXPECT_EQ(bitmap_.Pixel(30, 25), plat::kWhite);  // not filled
  EXPECT_EQ(bitmap_.Pixel(50, 10), plat::kWhite);  // right edge excluded
  EXPECT_EQ(CountColour(bitmap_, kDebugRectEvenColor), 0);

  // The overlay has to go off first, because switching it on while it is on does not count as a
  // new switch-on.
  SetDebugOverlay(false);
  SetDebugOverlay(true);
  DrawDebugRect(canvas_, TRect{10, 10, 50, 40});
  EXPECT_EQ(bitmap_.Pixel(10, 10), kDebugRectEvenColor);
  // The second outline lies exactly on the first, so no pixel of the old colour may be left.
  EXPECT_EQ(CountColour(bitmap_, kDebugRectOddColor), 0);
}

TEST_F(DebugDrawing, RingsBelowTenDrawNothing) {
  DrawDebugRings(canvas_, TPoint{120, 120}, 9);
  EXPECT_EQ(CountColour(bitmap_, plat::kWhite), 250 * 250);
}

TEST_F(DebugDrawing, OneRingPerWholeTenOfTheRadius) {
  // 25 holds two whole tens, so the rings have radii 10 and 20 and their tops lie at y = 110 and y
  // = 100. A third would show at y = 90.
  DrawDebugRings(canvas_, TPoint{120, 120}, 25);
  EXPECT_TRUE(ColourNear(bitmap_, 120, 110, kDebugRingMarkColor));  // ring 1
  EXPECT_TRUE(ColourNear(bitmap_, 120, 100, kDebugRingColor));      // ring 2
  EXPECT_FALSE(ColourNear(bitmap_, 120, 90, kDebugRingColor));
  EXPECT_EQ(bitmap_.Pixel(120, 120), plat::kWhite);
}

TEST_F(DebugDrawing, RingsOneFiveAndTenAreYellowTheOthersOlive) {
  DrawDebugRings(canvas_, TPoint{120, 120}, 109);
  for (int ring = 1; ring <= 10; ++ring) {
    SCOPED_TRACE(ring);
    bool marked = ring == 1 || ring == 5 || ring == 10;
    EXPECT_TRUE(ColourNear(bitmap_, 120, 120 - 10 * ring,
                           marked ? kDebugRingMarkColor : kDebugRingColor));
  }
  // 109 stops at ten rings. An eleventh would be olive, so looking for that colour is enough.
  EXPECT_FALSE(ColourNear(bitmap_, 120, 120 - 110, kDebugRingColor));
}

}  // namespace
}  // namespace ka
