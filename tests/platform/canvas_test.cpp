#include "platform/graphics/canvas.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/qt_font.h"

namespace plat {
namespace {

// The pixels of a bitmap as rows of characters: "." white, "#" the pen, "o" the brush,
// "?" anything else.
std::vector<std::string> Picture(const Bitmap& bitmap, Color pen, Color brush) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const Color c = bitmap.Pixel(x, y);
      // White is tested first and the pen before the brush, so a white pen or brush would show as
      // "." and a colour shared by both as "#". New cases need distinct colours other than white.
      row += c == kWhite ? '.' : c == pen ? '#' : c == brush ? 'o' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Extent {
  // The start values lie beyond the coordinates used here, so the first painted pixel replaces the
  // four of them. If nothing was painted they stay, and right is less than left.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

Extent PaintedExtent(const Bitmap& bitmap) {
  Extent e;
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x) {
      if (bitmap.Pixel(x, y) == kWhite) continue;
      e.left = std::min(e.left, x);
      e.top = std::min(e.top, y);
      e.right = std::max(e.right, x);
      e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

struct RectangleCase {
  const char* name;
  PenStyle pen;
  BrushStyle brush;
  std::vector<std::string> expected;
};

class CanvasRectangleTest : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(CanvasRectangleTest, RightAndBottomEdgesAreExcluded) {
  Bitmap bitmap(8, 6);
  Canvas canvas(bitmap);
  canvas.pen = {kBlack, GetParam().pen};
  canvas.brush = {kRed, GetParam().brush};
  // This covers columns 1 to 6 and rows 1 to 4, which leaves a white border to reveal painting
  // beyond the edges.
  canvas.Rectangle(1, 1, 7, 5);
  EXPECT_EQ(Picture(bitmap, kBlack, kRed), GetParam().expected);
}

// With a clear pen the fill covers columns 1 to 5 and rows 1 to 3, one less on the right and
// bottom than the outlined shape. The dotted outline runs clockwise from (1, 1), three pixels on
// and three off, and does not restart at corners: columns 1 to 3 of the top row are on, 4 to 6
// off, rows 2 to 4 of the right edge on, and so on until (1, 2), which is off.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasRectangleTest,
                         ::testing::Values(RectangleCase{"SolidPenAndBrush", PenStyle::Solid, BrushStyle::Solid,
                                                         {"........",
                                                          ".######.",
                                                          ".#oooo#.",
                                                          ".#oooo#.",
                                                          ".######.",
                                                          "........"}},
                                           RectangleCase{"OutlineOnly", PenStyle::Solid, BrushStyle::Clear,
                                                         {"........",
                                                          ".######.",
                                                          ".#....#.",
                                                          ".#....#.",
                                                          ".######.",
                                                          "........"}},
                                           RectangleCase{"ClearPenFillsOnePixelLess", PenStyle::Clear,
                                                         BrushStyle::Solid,
                                                         {"........",
                                                          ".ooooo..",
                                                          ".ooooo..",
                                                          ".ooooo..",
                                                          "........",
                                                          "........"}},
                                           RectangleCase{"DottedOutlineRunsOnAroundTheCorners", PenStyle::Dot,
                                                         BrushStyle::Clear,
                                                         {"........",
                                                          ".###....",
                                                          "......#.",
                                                          ".#....#.",
                                                          ".##...#.",
                                                          "........"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, EllipseTouchesItsBoundingBoxWithoutTheRightAndBottomEdges) {
  Bitmap bitmap(12, 10);
  Canvas canvas(bitmap);
  canvas.pen = {kBlack, PenStyle::Solid};
  canvas.brush.style = BrushStyle::Clear;
  // The box spans columns 2 to 10 and rows 1 to 7, nine by seven pixels, so (6, 4) is its exact
  // centre.
  canvas.Ellipse(2, 1, 11, 8);
  const Extent e = PaintedExtent(bitmap);
  EXPECT_EQ(e.left, 2);
  EXPECT_EQ(e.top, 1);
  EXPECT_EQ(e.right, 10);
  EXPECT_EQ(e.bottom, 7);
  EXPECT_EQ(bitmap.Pixel(6, 4), kWhite);  // a clear brush leaves the inside alone
}

TEST(Canvas, FilledEllipseStaysInsideItsBoundingBox) {
  Bitmap bitmap(12, 10);
  Canvas canvas(bitmap);
  canvas.pen.style = PenStyle::Clear;
  canvas.brush = {kRed, BrushStyle::Solid};
  canvas.Ellipse(2, 1, 11, 8);
  const Extent e = PaintedExtent(bitmap);
  EXPECT_GE(e.left, 2);
  EXPECT_GE(e.top, 1);
  EXPECT_LE(e.right, 10);
  EXPECT_LE(e.bottom, 7);
  // The bounds above would also hold for a bitmap with nothing painted, so this pixel is the proof
  // that the fill happened.
  EXPECT_EQ(bitmap.Pixel(6, 4), kRed);
}

TEST(Canvas, FillRectExcludesRightAndBottomAndNeedsASolidBrush) {
  Bitmap bitmap(4, 3);
  Canvas canvas(bitmap);
  canvas.brush = {kBlue, BrushStyle::Clear};
  canvas.FillRect(0, 0, 4, 3);
  EXPECT_EQ(Picture(bitmap, kBlack, kBlue), (std::vector<std::string>{"....", "....", "...."}));
  canvas.brush.style = BrushStyle::Solid;
  // Sorted, this is (1, 0) to (3, 2), which fills columns 1 and 2 of rows 0 and 1.
  canvas.FillRect(3, 2, 1, 0);  // corners in either order
  EXPECT_EQ(Picture(bitmap, kBlack, kBlue), (std::vector<std::string>{".oo.", ".oo.", "...."}));
}

TEST(Canvas, DrawingOutsideTheBitmapIsClipped) {
  Bitmap bitmap(3, 3);
  Canvas canvas(bitmap);
  canvas.brush.color = kRed;
  // Just the lower right part is visible: pen at column 1 and row 1, fill at (0, 0). Pen and brush
  // style are not set, so the picture also relies on the canvas starting with a solid black pen
  // and a solid brush.
  canvas.Rectangle(-5, -5, 2, 2);
  canvas.FillRect(2, 2, 100, 100);
  EXPECT_EQ(Picture(bitmap, kBlack, kRed), (std::vector<std::string>{"o#.", "##.", "..o"}));
}

struct CopyModeCase {
  const char* name;
  CopyMode mode;
  Color expected;
};

class CanvasDrawTest : public ::testing::TestWithParam<CopyModeCase> {};

// The two colours give a different result in each mode. In the red byte 0xF0 and 0x3C make 0x30 by
// and, 0xFC by or, and 0xCC by xor.
constexpr Color kDestination = RgbColor(0xF0, 0x0F, 0xAA);
constexpr Color kSource = RgbColor(0x3C, 0xFF, 0x00);

TEST_P(CanvasDrawTest, CombinesSourceAndCanvasByTheCopyMode) {
  Bitmap bitmap(3, 3);
  Canvas canvas(bitmap);
  canvas.brush.color = kDestination;
  canvas.FillRect(0, 0, 3, 3);
  // Taller than wide, so swapping width and height would change (2, 1) and miss (1, 2).
  Bitmap source(1, 2);
  source.SetPixel(0, 0, kSource);
  source.SetPixel(0, 1, kSource);
  canvas.copyMode = GetParam().mode;
  canvas.Draw(1, 1, source);
  EXPECT_EQ(bitmap.Pixel(1, 1), GetParam().expected);
  EXPECT_EQ(bitmap.Pixel(1, 2), GetParam().expected);
  EXPECT_EQ(bitmap.Pixel(0, 1), kDestination);
  EXPECT_EQ(bitmap.Pixel(1, 0), kDestination);
  EXPECT_EQ(bitmap.Pixel(2, 1), kDestination);
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasDrawTest,
                         ::testing::Values(CopyModeCase{"Copy", CopyMode::SrcCopy, kSource},
                                           CopyModeCase{"And", CopyMode::SrcAnd, RgbColor(0x30, 0x0F, 0x00)},
                                           CopyModeCase{"Or", CopyMode::SrcPaint, RgbColor(0xFC, 0xFF, 0xAA)},
                                           CopyModeCase{"Xor", CopyMode::SrcInvert, RgbColor(0xCC, 0xF0, 0xAA)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, DrawTransparentLeavesOutThePixelsOfTheTransparentColour) {
  Bitmap bitmap(4, 4);
  Canvas canvas(bitmap);
  canvas.brush.color = kGreen;
  canvas.FillRect(0, 0, 4, 4);
  Bitmap source(2, 2);  // white
  source.SetPixel(0, 0, kBlue);
  source.SetPixel(1, 1, kBlack);
  canvas.copyMode = CopyMode::SrcAnd;  // not used
  canvas.DrawTransparent(1, 1, source, kWhite);
  EXPECT_EQ(bitmap.Pixel(1, 1), kBlue);
  EXPECT_EQ(bitmap.Pixel(2, 2), kBlack);
  EXPECT_EQ(bitmap.Pixel(2, 1), kGreen);
  EXPECT_EQ(bitmap.Pixel(1, 2), kGreen);
  EXPECT_EQ(bitmap.Pixel(3, 3), kGreen);
  canvas.DrawTransparent(0, 0, source, kBlue);
  EXPECT_EQ(bitmap.Pixel(0, 0), kGreen);
  EXPECT_EQ(bitmap.Pixel(1, 0), kWhite);
}

TEST(Canvas, TextIsDrawnInTheFontColourInsideItsCell) {
  Bitmap bitmap(80, 30);
  Canvas canvas(bitmap);
  canvas.font = {"Arial", 9, 0, kBlue};
  canvas.brush.style = BrushStyle::Clear;
  canvas.TextOut(5, 4, "Hg");
  const int width = canvas.TextWidth("Hg");
  const int height = canvas.TextHeight("Hg");
  ASSERT_GT(width, 0);
  const Extent e = PaintedExtent(bitmap);
  EXPECT_GE(e.left, 5);
  EXPECT_GE(e.top, 4);
  EXPECT_LT(e.right, 5 + width);
  EXPECT_LT(e.bottom, 4 + height);
  // Smoothing may blend edge pixels with the background, so one pixel of the pure font colour is
  // enough.
  bool sawFontColour = false;
  for (int y = e.top; y <= e.bottom; ++y) {
    for (int x = e.left; x <= e.right; ++x) sawFontColour = sawFontColour || bitmap.Pixel(x, y) == kBlue;
  }
  EXPECT_TRUE(sawFontColour);
}

TEST(Canvas, TextWithASolidBrushFillsItsCellFirst) {
  Bitmap bitmap(80, 30);
  Canvas canvas(bitmap);
  canvas.font = {"Arial", 9, 0, kBlack};
  canvas.brush = {kRed, BrushStyle::Solid};
  canvas.TextOut(5, 4, "i");
  const int width = canvas.TextWidth("i");
  const int height = canvas.TextHeight("i");
  const Extent e = PaintedExtent(bitmap);
  EXPECT_EQ(e.left, 5);
  EXPECT_EQ(e.top, 4);
  // A solid brush paints the whole cell, so the extent must equal it. Extent is inclusive, hence
  // the minus 1.
  EXPECT_EQ(e.right, 5 + width - 1);
  EXPECT_EQ(e.bottom, 4 + height - 1);
  EXPECT_EQ(bitmap.Pixel(5, 4), kRed);
}

TEST(Canvas, TextMeasures) {
  Bitmap bitmap(1, 1);
  Canvas canvas(bitmap);
  canvas.font = {"Arial", 9, 0, kBlack};
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_GT(canvas.TextWidth("WW"), canvas.TextWidth("W"));
  // The height belongs to the font, not to the characters, so empty text is as tall as "Hg".
  EXPECT_EQ(canvas.TextHeight(""), canvas.TextHeight("Hg"));
  const int nine = canvas.TextHeight("x");
  canvas.font.size = 18;
  EXPECT_GT(canvas.TextHeight("x"), nine);
  canvas.font.style = kFontBold;
  canvas.font.size = 9;
  // The right side measures with a new canvas and its default font, not with a plain version of
  // the font above, so changing that default can break this check.
  EXPECT_GT(canvas.TextWidth("mmmm"), Canvas(bitmap).TextWidth("mmmm"));
}

TEST(Canvas, MeasuresAndDrawsInTheFontOfTheMomentWhateverItMeasuredBefore) {
  const Font fonts[] = {
      {"Arial", 9, 0, kBlack},          {"Arial", 10, 0, kBlack},     {"Arial", 10, kFontBold, kBlack},
      {"Times New Roman", 12, 0, kBlack}, {"Courier New", 10, 0, kBlack}, {"Arial", 10, kFontItalic, kBlack},
  };
  Bitmap bitmap(1, 1);
  Canvas canvas(bitmap);
  // Twice round more fonts than a canvas keeps, and more texts than a font keeps.
  for (int round = 0; round < 2; ++round) {
    for (const Font& font : fonts) {
      SCOPED_TRACE(testing::Message() << font.name << " " << font.size << " style " << int{font.style});
      canvas.font = font;
      const QFontMetrics metrics(ToQFont(font));
      EXPECT_EQ(canvas.TextHeight("x"), metrics.ascent() + metrics.descent());
      for (const char* text : {"Wim", "went", "i", "Wim"}) EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(text));
    }
  }
  canvas.font = fonts[0];
  const QFontMetrics metrics(ToQFont(fonts[0]));
  for (int i = 0; i < 5000; ++i) {
    const std::string text = std::to_string(i * 7919);
    ASSERT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(QString::fromStdString(text))) << text;
  }
}

TEST(Canvas, TextTakesTheFontColourOfTheMoment) {
  Bitmap bitmap(80, 30);
  Canvas canvas(bitmap);
  canvas.brush.style = BrushStyle::Clear;
  canvas.font = {"Arial", 12, kFontBold, kBlue};
  canvas.TextOut(2, 2, "W");
  canvas.font.color = kRed;
  canvas.TextOut(40, 2, "W");
  bool blueLeft = false, redRight = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 80; ++x) {
      blueLeft = blueLeft || (x < 40 && bitmap.Pixel(x, y) == kBlue);
      redRight = redRight || (x >= 40 && bitmap.Pixel(x, y) == kRed);
    }
  }
  EXPECT_TRUE(blueLeft);
  EXPECT_TRUE(redRight);
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  PenStyle pen;
  std::vector<std::string> expected;
};

class CanvasLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineTest, LeavesOutTheEndPoint) {
  Bitmap bitmap(8, 3);
  Canvas canvas(bitmap);
  canvas.pen = {kBlack, GetParam().pen};
  canvas.Line(GetParam().x1, GetParam().y1, GetParam().x2, GetParam().y2);
  EXPECT_EQ(Picture(bitmap, kBlack, kRed), GetParam().expected);
}

// The end point is left out in both directions: 1 to 6 paints columns 1 to 5, 6 to 1 paints
// columns 6 to 2, and a line to its own start paints nothing. A dotted line repeats three pixels
// on and three off, so eight pixels end with two on.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLineTest,
                         ::testing::Values(LineCase{"Horizontal", 1, 1, 6, 1, PenStyle::Solid,
                                                    {"........", ".#####..", "........"}},
                                           LineCase{"Leftwards", 6, 1, 1, 1, PenStyle::Solid,
                                                    {"........", "..#####.", "........"}},
                                           LineCase{"Vertical", 3, 0, 3, 3, PenStyle::Solid,
                                                    {"...#....", "...#....", "...#...."}},
                                           LineCase{"Diagonal", 0, 0, 3, 3, PenStyle::Solid,
                                                    {"#.......", ".#......", "..#....."}},
                                           LineCase{"Dotted", 0, 1, 8, 1, PenStyle::Dot,
                                                    {"........", "###...##", "........"}},
                                           LineCase{"StartingOutside", -3, 1, 2, 1, PenStyle::Solid,
                                                    {"........", "##......", "........"}},
                                           LineCase{"ClearPen", 0, 1, 8, 1, PenStyle::Clear,
                                                    {"........", "........", "........"}},
                                           LineCase{"SinglePoint", 2, 1, 2, 1, PenStyle::Solid,
                                                    {"........", "........", "........"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, PixelsReadAndWriteTheBitmap) {
  Bitmap bitmap(2, 2);
  Canvas canvas(bitmap);
  canvas.SetPixel(1, 0, kRed);
  // Column 5 is outside the bitmap, so the write is dropped and reading there gives kInvalidColor.
  canvas.SetPixel(5, 0, kRed);
  EXPECT_EQ(bitmap.Pixel(1, 0), kRed);
  EXPECT_EQ(canvas.Pixel(1, 0), kRed);
  EXPECT_EQ(canvas.Pixel(0, 0), kWhite);
  EXPECT_EQ(canvas.Pixel(5, 0), kInvalidColor);
}

// A 4 x 2 source: its pixels are "a b c d" / "e f g h" in distinct colours.
Bitmap LetteredSource() {
  Bitmap source(4, 2);
  for (int y = 0; y < 2; ++y) {
    // Red carries the column and green the row, so a colour tells where it came from: (2, 1)
    // becomes red 12, green 21.
    for (int x = 0; x < 4; ++x) source.SetPixel(x, y, RgbColor(10 + x, 20 + y, 30));
  }
  return source;
}

// The bitmap's pixels as letters: a source pixel by its letter, white ".", anything else "?".
std::vector<std::string> Letters(const Bitmap& bitmap) {
  std::vector<std::string> rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    std::string row;
    for (int x = 0; x < bitmap.Width(); ++x) {
      const Color c = bitmap.Pixel(x, y);
      const int red = c & 0xFF, green = c >> 8 & 0xFF;
      if (c == kWhite) {
        row += '.';
      } else if ((c >> 16 & 0xFF) == 30 && red >= 10 && red < 14 && (green == 20 || green == 21)) {
        // Undoes the coding of LetteredSource: red 12 and green 21 give 1 * 4 + 2 = 6, the letter
        // g. The limits in the condition fit its 4 by 2 size and must change with it.
        row += static_cast<char>('a' + (green - 20) * 4 + (red - 10));
      } else {
        row += '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

struct CopyRectCase {
  const char* name;
  Rect dest;
  Rect source;
  std::vector<std::string> expected;
};

class CanvasCopyRectTest : public ::testing::TestWithParam<CopyRectCase> {};

TEST_P(CanvasCopyRectTest, CopiesOnlyWhatLiesInsideTheSource) {
  Bitmap bitmap(6, 3);
  Canvas canvas(bitmap);
  canvas.CopyRect(GetParam().dest, LetteredSource(), GetParam().source);
  EXPECT_EQ(Letters(bitmap), GetParam().expected);
}

// Parts of the source rectangle outside the source leave their share of the destination untouched
// without shifting the rest: with (-2, -1) copied to (1, 0), source pixel (0, 0) lands at (3, 1).
// Clipping at the canvas works the same way, so a destination starting at (-1, -1) shows f first.
// FarAway starts one above the smallest 32-bit integer, where unguarded coordinate arithmetic
// could overflow. Stretched doubles one pixel in width.
INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasCopyRectTest,
    ::testing::Values(CopyRectCase{"Whole", {1, 1, 5, 3}, {0, 0, 4, 2}, {"......", ".abcd.", ".efgh."}},
                      CopyRectCase{"Part", {0, 0, 2, 1}, {1, 1, 3, 2}, {"fg....", "......", "......"}},
                      CopyRectCase{"SourceBeyondItsRightAndBottom", {0, 0, 4, 3}, {2, 0, 6, 3},
                                   {"cd....", "gh....", "......"}},
                      CopyRectCase{"SourceBeyondItsLeftAndTop", {1, 0, 5, 3}, {-2, -1, 2, 2},
                                   {"......", "...ab.", "...ef."}},
                      CopyRectCase{"DestinationOutsideTheCanvas", {-1, -1, 3, 1}, {0, 0, 4, 2},
                                   {"fgh...", "......", "......"}},
                      CopyRectCase{"FarAway", {-2147483647, 0, -2147483643, 2}, {0, 0, 4, 2},
                                   {"......", "......", "......"}},
                      CopyRectCase{"EmptyDestination", {3, 1, 3, 3}, {0, 0, 4, 2},
                                   {"......", "......", "......"}},
                      CopyRectCase{"Stretched", {0, 0, 2, 1}, {0, 0, 1, 1}, {"aa....", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Belongs to the CanvasDrawTest suite, so the instantiation above runs it with the same modes and
// expected colours.
TEST_P(CanvasDrawTest, CopyRectCombinesByTheCopyModeToo) {
  Bitmap bitmap(3, 3);
  Canvas canvas(bitmap);
  canvas.brush.color = kDestination;
  canvas.FillRect(0, 0, 3, 3);
  Bitmap source(2, 2);
  source.SetPixel(1, 1, kSource);
  canvas.copyMode = GetParam().mode;
  canvas.CopyRect({1, 1, 2, 2}, source, {1, 1, 2, 2});
  EXPECT_EQ(bitmap.Pixel(1, 1), GetParam().expected);
  EXPECT_EQ(bitmap.Pixel(2, 2), kDestination);
  EXPECT_EQ(bitmap.Pixel(0, 0), kDestination);
}

TEST(Canvas, ClippedTextDrawsNothingOutsideTheClipRectangle) {
  Bitmap full(80, 30);
  Bitmap clipped(80, 30);
  for (Bitmap* bitmap : {&full, &clipped}) {
    Canvas canvas(*bitmap);
    canvas.font = {"Arial", 12, 0, kBlue};
    canvas.brush = {kRed, BrushStyle::Solid};
    // The unclipped picture is the reference. Both use the same font, brush and text origin, so
    // the clip rectangle must hide parts of the text without moving the rest.
    if (bitmap == &full) {
      canvas.TextOut(5, 4, "WWW");
    } else {
      canvas.TextOutClipped({10, 6, 30, 12}, 5, 4, "WWW");
    }
  }
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 80; ++x) {
      const bool inside = x >= 10 && x < 30 && y >= 6 && y < 12;
      EXPECT_EQ(clipped.Pixel(x, y), inside ? full.Pixel(x, y) : kWhite) << x << "," << y;
    }
  }
}

TEST(Canvas, DrawingOnAnEmptyBitmapDoesNothing) {
  Bitmap bitmap;
  Canvas canvas(bitmap);
  canvas.Rectangle(0, 0, 5, 5);
  canvas.Ellipse(0, 0, 5, 5);
  canvas.FillRect(0, 0, 5, 5);
  canvas.TextOut(0, 0, "x");
  canvas.Draw(0, 0, Bitmap(2, 2));
  canvas.DrawTransparent(0, 0, Bitmap(2, 2), kBlack);
  canvas.CopyRect({0, 0, 2, 2}, Bitmap(2, 2), {0, 0, 2, 2});
  canvas.Line(0, 0, 5, 5);
  canvas.TextOutClipped({0, 0, 5, 5}, 0, 0, "x");
  EXPECT_TRUE(bitmap.Empty());
}

}  // namespace
}  // namespace plat
