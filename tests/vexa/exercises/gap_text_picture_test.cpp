// The gap-fill layout's picture draws everything once the layout is done; it must come out as
// if each word and line had been drawn at once on a picture that grows: the reference below.

#include "vexa/exercises/gap_text_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexa/exercises/gap_text_layout.h"

namespace vx {
namespace {

constexpr plat::Color kPaleYellow = plat::RgbColor(255, 255, 200);

// Draws at once on a bitmap that grows.
class GrowingPicture final : public TVxGapTextCanvas {
 public:
  GrowingPicture(const plat::Font& font, plat::Color color) : canvas_(bitmap_), color_(color) {
    canvas_.font = font;
    canvas_.brush = {color, plat::BrushStyle::Solid};
  }
  int TextWidth(std::string_view text) override { return canvas_.TextWidth(text); }
  int TextHeight() override { return canvas_.TextHeight("Q"); }
  void NewPicture(int width, int height) override {
    bitmap_ = plat::Bitmap(width, height);
    canvas_.FillRect(0, 0, width, height);
  }
  int PictureHeight() const override { return bitmap_.Height(); }
  void SetPictureHeight(int height) override {
    const int old = bitmap_.Height();
    bitmap_.SetHeight(height);
    canvas_.FillRect(0, old, bitmap_.Width(), height);
  }
  void DrawWord(int x, int y, std::string_view word) override { canvas_.TextOut(x, y, word); }
  void FillBlack(int left, int top, int right, int bottom) override {
    canvas_.brush.color = plat::kBlack;
    canvas_.FillRect(left, top, right, bottom);
    canvas_.brush.color = color_;
  }
  const plat::Bitmap& Bitmap() const { return bitmap_; }

 private:
  plat::Bitmap bitmap_;
  plat::Canvas canvas_;
  plat::Color color_;
};

// Gaps as wide as their items in characters, times 9 pixels.
class FixedGaps final : public TVxGapMaker {
 public:
  int MakeGap(const TVxGapTag& tag) override { return 9 * static_cast<int>(tag.items.size()); }
  void PlaceGap(int, int, std::string_view) override {}
};

int DifferentPixels(const plat::Bitmap& a, const plat::Bitmap& b) {
  int different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) different += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return different;
}

TEST(GapTextPicture, DrawsAsIfEachWordAndLineWereDrawnWhileThePictureGrew) {
  const std::vector<std::string> lines = {
      "The <gap type=\"write\" items=\"went\"> home, and <gap type=\"multi\" items=\"long|longer\"> she stayed.",
      "",
      "Words wrap at the margin of the picture when a line is full of them, words and words.",
      "<gap type=\"write\" items=\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"> Q",
  };
  const struct {
    const char* name;
    double lineSpacing;
    plat::Color color;
    int clientHeight;
  } rows[] = {
      {"white, one line pitch, a short client", 100, plat::kWhite, 20},
      {"coloured, one and a half", 150, kPaleYellow, 20},
      {"lines closer than their text clip the words and lines drawn near the picture's end", 20, kPaleYellow, 10},
      {"a client taller than the text", 100, kPaleYellow, 300},
  };
  const plat::Font font{"Arial", 10, 0, plat::kBlue};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TVxGapLayoutSettings settings{200, row.clientHeight, 17, row.lineSpacing, false};
    GrowingPicture growing(font, row.color);
    FixedGaps gaps;
    LayoutGapText(lines, settings, growing, gaps);
    TVxGapTextPicture picture(font, row.color);
    LayoutGapText(lines, settings, picture, gaps);
    const plat::Bitmap rendered = picture.Render();
    ASSERT_EQ(rendered.Width(), growing.Bitmap().Width());
    ASSERT_EQ(rendered.Height(), growing.Bitmap().Height());
    EXPECT_EQ(DifferentPixels(rendered, growing.Bitmap()), 0);
  }
}

TEST(GapTextPicture, ClipsEachDrawingToTheHeightThePictureHadThen) {
  const plat::Font font{"Arial", 10, 0, plat::kBlue};
  TVxGapTextPicture picture(font, kPaleYellow);
  picture.NewPicture(40, 6);
  picture.DrawWord(2, 0, "W");
  picture.FillBlack(20, 4, 30, 10);
  picture.FillBlack(20, 8, 30, 10);
  picture.SetPictureHeight(30);
  const plat::Bitmap rendered = picture.Render();
  ASSERT_EQ(rendered.Height(), 30);
  bool glyphAbove = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const plat::Color pixel = rendered.Pixel(x, y);
      const bool black = x >= 20 && x < 30 && y >= 4 && y < 6;
      if (y >= 6 || x >= 20) {
        ASSERT_EQ(pixel, black ? plat::kBlack : kPaleYellow) << x << ", " << y;
      } else {
        glyphAbove = glyphAbove || pixel != kPaleYellow;
      }
    }
  }
  EXPECT_TRUE(glyphAbove) << "the word's part inside the picture is drawn";
}

}  // namespace
}  // namespace vx
