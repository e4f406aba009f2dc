/*
 * Tests TDrawText, a caption that splits its text into lines, places them in an area and draws
 * them with an optional shadow and background. Splitting and placement are checked as plain data,
 * with given line widths so that no font plays a part. The drawing tests paint on a solid grey
 * bitmap and look at single pixels or at the bounds of whatever is no longer grey. The remaining
 * tests cover measuring, the canvas settings kept across a draw, and change reports.
 */
#include "ka/draw_text.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/qt_font.h"

namespace ka {
namespace {

// None of the text, shadow or background colours set in these tests is this grey, so a pixel in
// one of them was painted.
constexpr plat::Color kGrey = plat::RgbColor(128, 128, 128);

plat::Bitmap Solid(int width, int height, plat::Color color) {
  plat::Bitmap bitmap(width, height);
  plat::Canvas canvas(bitmap);
  canvas.brush.color = color;
  canvas.FillRect(0, 0, width, height);
  return bitmap;
}

// The smallest rectangle holding every pixel that is not the background colour.
TRect Ink(const plat::Bitmap& bitmap, plat::Color background) {
  // Starts inside out, so the first painted pixel sets all four sides. If nothing was painted,
  // Right stays -1, which the test of the empty caption looks for.
  TRect ink{1 << 30, 1 << 30, -1, -1};
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) == background) continue;
      // Right and Bottom are exclusive: a single pixel at (3, 4) gives {3, 4, 4, 5}.
      ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1), std::max(ink.Bottom, y + 1)};
    }
  }
  return ink;
}

TEST(DrawText, DefaultsToWhiteArialNine) {
  const TDrawText caption;
  EXPECT_EQ(caption.Font(), (plat::Font{"Arial", 9, 0, plat::kWhite}));
  EXPECT_EQ(caption.Color(), plat::kBlack);
  EXPECT_FALSE(caption.Opaque());
  EXPECT_EQ(caption.HorzAlignment(), TAlignment::Left);
  EXPECT_EQ(caption.VertAlignment(), TAlignment::Left);
  // Text measurements depend on the stand-in face being installed.
  EXPECT_EQ(QFontInfo(plat::ToQFont(caption.Font())).family(), "Liberation Sans");
}

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class DrawTextSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DrawTextSplitTest, SplitsAtLineBreakMarkersOnly) {
  TDrawText caption;
  caption.SetText(GetParam().text);
  EXPECT_EQ(caption.Text(), GetParam().text);
  EXPECT_EQ(caption.Lines(), GetParam().lines);
}

// Each marker adds a line, so two markers give three lines even when the last is empty. Only an
// empty text has no lines at all.
INSTANTIATE_TEST_SUITE_P(
    DrawText, DrawTextSplitTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"OneLine", "one line of words", {"one line of words"}},
                      SplitCase{"TrailingMarkerGivesAnEmptyLastLine", "two<BR>words<BR>", {"two", "words", ""}},
                      SplitCase{"MarkerOnly", "<BR>", {"", ""}},
                      SplitCase{"CaseMatters", "a<br>b<Br>c", {"a<br>b<Br>c"}},
                      SplitCase{"NoWordWrap", std::string(300, 'w'), {std::string(300, 'w')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of widths 30 and 20, 10 pixels high, inside (10, 20, 110, 70): 100 x 50.
struct LayoutCase {
  const char* name;
  // Changes just the settings the case is about; the rest keep their defaults.
  std::function<void(TDrawText&)> arrange;
  std::vector<TPoint> expected;
  // Two lines of 10 fit the area's height of 50. One case passes 30 to get a block of 60 that does
  // not.
  int lineHeight = 10;
};

class DrawTextLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DrawTextLayoutTest, PlacesTheLinesByAlignmentAndAdjustment) {
  TDrawText caption;
  GetParam().arrange(caption);
  EXPECT_EQ(caption.LineOrigins({30, 20}, GetParam().lineHeight, {10, 20, 110, 70}), GetParam().expected);
}

// Centre places each line by its own width: 10 + (100 - 30) / 2 = 45 and 10 + (100 - 20) / 2 = 50.
// For the vertical direction Left means top and Right means bottom, so Bottom starts at 70 - 20 =
// 50. A block of 60 would start at 70 - 60 = 10, above the area, and is held at 20 instead.
INSTANTIATE_TEST_SUITE_P(
    DrawText, DrawTextLayoutTest,
    ::testing::Values(
        LayoutCase{"TopLeft", [](TDrawText&) {}, {{10, 20}, {10, 30}}},
        LayoutCase{"Adjusted",
                   [](TDrawText& c) {
                     // The adjustments are distances from the area's edges: 10 + 3 = 13 across and
                     // 20 + 4 = 24 down.
                     c.SetHorzAdjust(3);
                     c.SetVertAdjust(4);
                   },
                   {{13, 24}, {13, 34}}},
        LayoutCase{"NegativeAnchorBecomesZero", [](TDrawText& c) { c.SetHorzAdjust(-5); }, {{10, 20}, {10, 30}}},
        LayoutCase{"RightEndsEveryLineAtTheAnchor",
                   [](TDrawText& c) {
                     // With right alignment the adjustment counts inwards from the right edge. The
                     // anchor is 110 - 5 = 105, so the lines start at 105 - 30 = 75 and 105 - 20 =
                     // 85.
                     c.SetHorzAlignment(TAlignment::Right);
                     c.SetHorzAdjust(5);
                   },
                   {{75, 20}, {85, 30}}},
        LayoutCase{"Centre", [](TDrawText& c) { c.SetHorzAlignment(TAlignment::Center); }, {{45, 20}, {50, 30}}},
        LayoutCase{"Bottom", [](TDrawText& c) { c.SetVertAlignment(TAlignment::Right); }, {{10, 50}, {10, 60}}},
        LayoutCase{"BottomTallerThanTheAreaStartsAtTheTop",
                   [](TDrawText& c) { c.SetVertAlignment(TAlignment::Right); }, {{10, 20}, {10, 50}}, 30},
        LayoutCase{"VerticalCentre", [](TDrawText& c) { c.SetVertAlignment(TAlignment::Center); },
                   {{10, 35}, {10, 45}}},
        LayoutCase{"ShadowMakesTheTextTaller",
                   [](TDrawText& c) {
                     // The shadow's offset adds to the 20 pixels of text, so the block starts at
                     // 70 - 22 = 48.
                     c.SetVertAlignment(TAlignment::Right);
                     c.SetShadowDY(2);
                   },
                   {{10, 48}, {10, 58}}},
        LayoutCase{"UpwardShadowToo",
                   [](TDrawText& c) {
                     // An upward offset counts by its size, which makes the block 21 high.
                     c.SetVertAlignment(TAlignment::Center);
                     c.SetShadowDY(-1);
                   },
                   {{10, 34}, {10, 44}}}),  // (50 - 21) div 2 = 14
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawText, AnEmptyCaptionDrawsNothing) {
  plat::Bitmap bitmap = Solid(50, 20, kGrey);
  plat::Canvas canvas(bitmap);
  TDrawText caption;
  // An opaque caption would show any background it filled, even without letters.
  caption.SetOpaque(true);
  caption.Draw(canvas, {0, 0, 50, 20});
  EXPECT_EQ(Ink(bitmap, kGrey).Right, -1);
}

TEST(DrawText, RightAlignedTextEndsAtTheAnchor) {
  plat::Bitmap bitmap = Solid(140, 40, kGrey);
  plat::Canvas canvas(bitmap);
  TDrawText caption;
  caption.SetText("HHH<BR>H");
  caption.SetHorzAlignment(TAlignment::Right);
  caption.SetHorzAdjust(5);
  caption.Draw(canvas, {20, 0, 120, 40});
  const TRect ink = Ink(bitmap, kGrey);
  // The anchor is 120 - 5 = 115. The lower bound leaves three pixels for the blank margin beside
  // the letter.
  EXPECT_LE(ink.Right, 115);
  EXPECT_GE(ink.Right, 112);
  EXPECT_GT(ink.Left, 20);
}

TEST(DrawText, LinesAreClippedToTheArea) {
  plat::Bitmap bitmap = Solid(100, 60, kGrey);
  plat::Canvas canvas(bitmap);
  TDrawText caption;
  // The first line is too wide for the 40 pixels of the area and the four lines are too tall for
  // its 20, so both directions need clipping.
  caption.SetText("WWWWWWWWWWWW<BR>second<BR>third<BR>fourth");
  caption.SetVertAlignment(TAlignment::Right);
  caption.Draw(canvas, {10, 10, 50, 30});
  const TRect ink = Ink(bitmap, kGrey);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 50);
  EXPECT_LE(ink.Bottom, 30);
  EXPECT_LE(ink.Top, 13);  // too tall for the area: it starts at the top
}

TEST(DrawText, TheShadowGoesFirstAndTheTextOverIt) {
  const TRect area{0, 0, 80, 30};
  plat::Bitmap plain = Solid(80, 30, kGrey);
  plat::Bitmap shadowed = Solid(80, 30, kGrey);
  TDrawText caption;
  caption.SetText("HIH");
  caption.SetFont({"Arial", 14, plat::kFontBold, plat::kWhite});
  plat::Canvas plainCanvas(plain);
  // The same caption is drawn without a shadow first, so that this bitmap tells which pixels
  // belong to the text.
  caption.Draw(plainCanvas, area);
  caption.SetShadowColor(plat::kBlue);
  caption.SetShadowDX(2);
  caption.SetShadowDY(2);
  plat::Canvas shadowedCanvas(shadowed);
  caption.Draw(shadowedCanvas, area);
  int shadowPixels = 0;
  // Stopping two pixels short keeps x + 2 and y + 2 inside the bitmap.
  for (int y = 0; y + 2 < 30; ++y) {
    for (int x = 0; x + 2 < 80; ++x) {
      // Only fully white pixels are followed; blended ones at the edges of letters have no exact
      // colour to expect.
      if (plain.Pixel(x, y) != plat::kWhite) continue;
      EXPECT_EQ(shadowed.Pixel(x, y), plat::kWhite) << x << "," << y;  // the text covers its shadow
      // The shadow can be seen only where the shifted pixel is not itself part of the text.
      if (plain.Pixel(x + 2, y + 2) == kGrey) {
        EXPECT_EQ(shadowed.Pixel(x + 2, y + 2), plat::kBlue) << x << "," << y;
        ++shadowPixels;
      }
    }
  }
  // Without this the test would pass even if the loops had found no shadow pixel to compare.
  EXPECT_GT(shadowPixels, 0);
}

TEST(DrawText, AnOpaqueCaptionFillsItsTextCells) {
  plat::Bitmap bitmap = Solid(80, 30, kGrey);
  plat::Canvas canvas(bitmap);
  TDrawText caption;
  caption.SetText("ab");
  caption.SetOpaque(true);
  caption.SetColor(plat::kRed);
  caption.Draw(canvas, {5, 5, 80, 30});
  // The fill starts exactly at the area's corner, and the pixel to its left stays as it was.
  EXPECT_EQ(bitmap.Pixel(5, 5), plat::kRed);
  EXPECT_EQ(bitmap.Pixel(4, 5), kGrey);
  EXPECT_EQ(bitmap.Pixel(70, 5), kGrey);  // beyond the cell of "ab"
}

TEST(DrawText, DrawingLeavesTheCanvasBrushAndFontAsTheyWere) {
  plat::Bitmap bitmap = Solid(80, 30, kGrey);
  plat::Canvas canvas(bitmap);
  // Brush and font differ from the caption's own, so a setting left behind by Draw would show.
  canvas.brush = {plat::kGreen, plat::BrushStyle::Solid};
  canvas.font = {"Courier New", 12, plat::kFontItalic, plat::kRed};
  TDrawText caption;
  caption.SetText("x<BR>y");
  caption.SetShadowDX(1);
  caption.Draw(canvas, {0, 0, 80, 30});
  EXPECT_EQ(canvas.brush.color, plat::kGreen);
  EXPECT_EQ(canvas.brush.style, plat::BrushStyle::Solid);
  EXPECT_EQ(canvas.font, (plat::Font{"Courier New", 12, plat::kFontItalic, plat::kRed}));
}

TEST(DrawText, MeasuresInTheCaptionFont) {
  plat::Bitmap bitmap(1, 1);
  plat::Canvas canvas(bitmap);
  canvas.font = {"Courier New", 12, 0, plat::kBlack};
  TDrawText caption;
  EXPECT_EQ(caption.MaxLineWidth(), 0);
  caption.SetText("ab<BR>a much longer line");
  plat::Canvas reference(bitmap);
  reference.font = caption.Font();
  // TextWidth measures the whole text with the marker as ordinary characters, whereas MaxLineWidth
  // below takes the widest line after splitting.
  EXPECT_EQ(caption.TextWidth(canvas), reference.TextWidth("ab<BR>a much longer line"));
  EXPECT_EQ(canvas.font, (plat::Font{"Courier New", 12, 0, plat::kBlack}));
  EXPECT_EQ(caption.MaxLineWidth(), reference.TextWidth("a much longer line"));
}

TEST(DrawText, EverySetterReportsAChangeEvenWithTheSameValue) {
  TDrawText caption;
  int changes = 0;
  caption.OnChange = [&](TCustomDrawText&) { ++changes; };
  caption.SetText("");
  caption.SetColor(caption.Color());
  caption.SetOpaque(false);
  caption.SetFont(caption.Font());
  caption.SetHorzAdjust(0);
  caption.SetHorzAlignment(TAlignment::Left);
  caption.SetShadowColor(plat::kBlack);
  caption.SetShadowDX(0);
  caption.SetShadowDY(0);
  caption.SetVertAdjust(0);
  caption.SetVertAlignment(TAlignment::Left);
  // Eleven setters, eleven reports: one that kept quiet about an unchanged value would leave the
  // count short.
  EXPECT_EQ(changes, 11);
}

}  // namespace
}  // namespace ka
