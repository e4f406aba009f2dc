#include "ka/frame_sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ka/background.h"
#include "ka/background_harness.h"
#include "ka/base/exception.h"
#include "ka/bitmap_utils.h"
#include "ka/rect_utils.h"

namespace ka {
namespace {

using test::TRecordingBackground;
using FrameSpriteOwner = TSpriteOwner<TFrameSprite>;

constexpr plat::Color kGrey = plat::RgbColor(128, 128, 128);
constexpr plat::Color kMagenta = plat::RgbColor(255, 0, 255);  // transparent in the strips below
constexpr plat::Color kOlive = plat::RgbColor(128, 128, 0);

plat::Bitmap Solid(int width, int height, plat::Color color) {
  plat::Bitmap bitmap(width, height);
  plat::Canvas canvas(bitmap);
  canvas.brush.color = color;
  canvas.FillRect(0, 0, width, height);
  return bitmap;
}

// Two 4 x 2 frames with magenta for transparent:
//   frame 0: red   red   magenta black     frame 1: blue blue blue blue
//            red   red   magenta magenta            blue blue blue magenta
// made into a masked strip (the bottom-left pixel, red, would be transparent, so it is set
// magenta here and the frame's first column drawn from the second row down only).
plat::Bitmap MaskedStrip() {
  plat::Bitmap strip = Solid(8, 2, kMagenta);
  // Columns 0 to 3 become frame 0 and columns 4 to 7 frame 1 once the frame count is 2. The k is
  // opaque black, which has to stay distinct from a transparent pixel in painting and in hit
  // tests.
  const char* rows[2] = {"RRmkBBBB", "mRmmBBBm"};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 8; ++x) {
      const char c = rows[y][x];
      strip.SetPixel(x, y, c == 'R' ? plat::kRed : c == 'B' ? plat::kBlue : c == 'k' ? plat::kBlack : kMagenta);
    }
  }
  // Doubles the height to 4: the picture stays in rows 0 and 1, and rows 2 and 3 hold the mask,
  // white for transparent and black for opaque. The drawing must be complete before this call,
  // because the mask is derived from it.
  MakeMaskGlyph(strip);
  return strip;
}

// One strip and the sizes expected of it. The width is the strip width divided by the frame count,
// the height is the strip height, halved when masked, and both round down. For 100 x 60 with 3
// frames, 100 / 3 gives 33, so the last frame spans x 66 to 99 and column 99 belongs to no frame.
struct SizeCase {
  const char* name;
  int stripWidth, stripHeight, frameCount;
  bool masked;
  int width, height;
  TRect lastFrame;
};

class FrameSpriteSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FrameSpriteSizeTest, SizesAndFrameRectanglesComeFromTheStrip) {
  const SizeCase& c = GetParam();
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(Solid(c.stripWidth, c.stripHeight, kGrey));
  sprite->SetFrameCount(c.frameCount);
  sprite->SetMasked(c.masked);
  EXPECT_EQ(sprite->GetWidth(), c.width);
  EXPECT_EQ(sprite->GetHeight(), c.height);
  EXPECT_EQ(sprite->FrameRect(c.frameCount - 1), c.lastFrame);
  if (c.masked) {
    // The mask lies one frame height below its frame. In the 10 x 7 case that height is 3, so the
    // mask of frame 1 is {5, 3, 10, 6} and the seventh row goes unused.
    EXPECT_EQ(sprite->MaskRect(c.frameCount - 1), OffsetRect(c.lastFrame, 0, c.height));
  }
}

INSTANTIATE_TEST_SUITE_P(FrameSprite, FrameSpriteSizeTest,
                         ::testing::Values(SizeCase{"ThreeFramesMasked", 100, 60, 3, true, 33, 30, {66, 0, 99, 30}},
                                           SizeCase{"ThreeFramesPlain", 100, 60, 3, false, 33, 60, {66, 0, 99, 60}},
                                           SizeCase{"OneFrame", 40, 20, 1, false, 40, 20, {0, 0, 40, 20}},
                                           SizeCase{"OddHeightMasked", 10, 7, 2, true, 5, 3, {5, 0, 10, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameSprite, WithoutAStripTheStoredSizeCounts) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  EXPECT_EQ(sprite->FrameCount(), 1);
  EXPECT_EQ(sprite->FrameIndex(), 0);
  EXPECT_EQ(sprite->GetWidth(), 0);
  sprite->SetBounds(5, 6, 30, 20);
  EXPECT_EQ(sprite->GetBoundsRect(), (TRect{5, 6, 35, 26}));
  EXPECT_EQ(sprite->GetPixel(0, 0), -1);
  EXPECT_TRUE(sprite->HitTest(500, -3));  // no strip: the whole bounds, unchecked
}

TEST(FrameSprite, FewerFramesPullTheIndexDown) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetFrameCount(5);
  sprite->SetFrameIndex(4);
  // Index 4 does not exist among 2 frames, so it moves to the last valid one, 2 - 1 = 1, instead
  // of the new count being refused.
  sprite->SetFrameCount(2);
  EXPECT_EQ(sprite->FrameIndex(), 1);
}

TEST(FrameSprite, RefusedValuesChangeNothing) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetFrameCount(3);
  sprite->SetFrameIndex(1);
  // Runs the action and hands back the text of the exception it raised, so one comparison covers
  // both that the call was refused and for which reason.
  auto message = [](auto act) -> std::string {
    try {
      act();
    } catch (const Exception& error) {
      return error.Message();
    }
    return "";
  };
  EXPECT_EQ(message([&] { sprite->SetFrameIndex(3); }), kFrameOutOfRangeText);
  EXPECT_EQ(message([&] { sprite->SetFrameIndex(-1); }), kFrameOutOfRangeText);
  EXPECT_EQ(message([&] { sprite->SetFrameCount(0); }), kFrameCountTooSmallText);
  EXPECT_EQ(message([&] { (void)sprite->FrameRect(3); }), kFrameOutOfRangeText);
  // Masking is still off, so the call is refused for that although 0 is a valid frame. Once
  // masking is on, a bad index gives the range text instead.
  EXPECT_EQ(message([&] { (void)sprite->MaskRect(0); }), kSpriteNotMaskedText);
  sprite->SetMasked(true);
  EXPECT_EQ(message([&] { (void)sprite->MaskRect(-1); }), kFrameOutOfRangeText);
  EXPECT_EQ(sprite->FrameIndex(), 1);
  EXPECT_EQ(sprite->FrameCount(), 3);
}

TEST(FrameSprite, AMaskedFrameShowsTheBackgroundThroughItsTransparentPixels) {
  // Declared before the sprite, so it is destroyed after it; the sprite is given its address
  // below.
  TBackground background;
  background.SetBitmap(Solid(20, 10, kGrey));
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(MaskedStrip());
  sprite->SetFrameCount(2);
  sprite->SetMasked(true);
  sprite->SetPosition({3, 4});
  sprite->SetBackground(&background);
  // Reads one back buffer row under the sprite as letters; at x = 3 a frame of width 4 covers x 3
  // to 6. A dot is the grey background, and a question mark is a colour found in no expected
  // string, so a stray pixel fails the comparison.
  const auto row = [&](int y) {
    std::string text;
    for (int x = 3; x < 7; ++x) {
      const plat::Color c = background.BackBuffer().Pixel(x, y);
      text += c == plat::kRed ? 'R' : c == plat::kBlue ? 'B' : c == plat::kBlack ? 'k' : c == kGrey ? '.' : '?';
    }
    return text;
  };
  EXPECT_EQ(row(4), "RR.k");
  EXPECT_EQ(row(5), ".R..");
  sprite->SetFrameIndex(1);
  EXPECT_EQ(row(4), "BBBB");
  EXPECT_EQ(row(5), "BBB.");
  EXPECT_EQ(background.BackBuffer().Pixel(3, 6), kGrey);  // the mask half is never shown
}

TEST(FrameSprite, OnlyThePartInsideTheAreaIsPainted) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  plat::Bitmap strip = Solid(10, 10, plat::kBlue);
  strip.SetPixel(9, 9, plat::kGreen);
  sprite->SetBitmap(strip);
  sprite->SetPosition({5, 5});
  plat::Bitmap target = Solid(30, 30, kGrey);
  plat::Canvas canvas(target);
  // The sprite covers {5, 5, 15, 15}, so its overlap with the area is {12, 12, 15, 15}. Clipping
  // must not shift the picture within the sprite.
  sprite->Paint(canvas, {12, 12, 20, 20});
  EXPECT_EQ(target.Pixel(14, 14), plat::kGreen);  // strip pixel (9, 9)
  EXPECT_EQ(target.Pixel(12, 12), plat::kBlue);
  EXPECT_EQ(target.Pixel(11, 11), kGrey);  // the sprite, but outside the area
  EXPECT_EQ(target.Pixel(15, 15), kGrey);  // the area, but outside the sprite
}

TEST(FrameSprite, AnEmptyStripFillsItsBoundsWhenFilled) {
  TRecordingBackground background(40, 40);
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBounds(10, 10, 5, 5);
  sprite->SetBackground(&background);
  EXPECT_EQ(background.BackBuffer().Pixel(12, 12), kWindowColor);
  sprite->SetFillColor(kOlive);
  sprite->SetFilled(true);
  EXPECT_EQ(background.BackBuffer().Pixel(12, 12), kOlive);
  // The right edge is exclusive: 10 + 5 = 15 is the first column outside the bounds.
  EXPECT_EQ(background.BackBuffer().Pixel(15, 12), kWindowColor);
  background.paints.clear();
  sprite->SetWidth(20);  // stored only: nothing repaints until the next change that does
  EXPECT_TRUE(background.paints.empty());
  EXPECT_EQ(background.BackBuffer().Pixel(20, 12), kWindowColor);
  // The repaint uses the stored width, so the fill now runs up to x = 10 + 20 = 30 and covers
  // column 20.
  sprite->SetFillColor(plat::kRed);
  EXPECT_EQ(background.BackBuffer().Pixel(20, 12), plat::kRed);
}

// One probed point. A masked frame of the 8 x 4 strip is 8 / 2 = 4 wide and 4 / 2 = 2 high, so x =
// 4 and y = 2 are the first values outside. Turning maskMouse off drops only the mask lookup: (2,
// 0) then hits, while points outside the frame still miss.
struct MaskHitCase {
  const char* name;
  int x, y;
  bool maskMouse;
  bool expected;
};

class FrameSpriteHitTest : public ::testing::TestWithParam<MaskHitCase> {};

TEST_P(FrameSpriteHitTest, TheMaskDecidesWhileMaskMouseIsOn) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(MaskedStrip());
  sprite->SetFrameCount(2);
  sprite->SetMasked(true);
  sprite->SetMaskMouse(GetParam().maskMouse);
  EXPECT_EQ(sprite->HitTest(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(FrameSprite, FrameSpriteHitTest,
                         ::testing::Values(MaskHitCase{"OpaquePixel", 0, 0, true, true},
                                           MaskHitCase{"OpaqueBlackPixel", 3, 0, true, true},
                                           MaskHitCase{"TransparentPixel", 2, 0, true, false},
                                           MaskHitCase{"TransparentWithoutMaskMouse", 2, 0, false, true},
                                           MaskHitCase{"OutsideTheFrame", 4, 0, false, false},
                                           MaskHitCase{"BelowTheFrame", 0, 2, false, false},
                                           MaskHitCase{"Negative", -1, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameSprite, PixelsIncludeTheMaskHalf) {
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(MaskedStrip());
  EXPECT_EQ(sprite->GetPixel(0, 0), plat::kRed);
  EXPECT_EQ(sprite->GetPixel(2, 2), plat::kWhite);  // mask of a transparent pixel
  EXPECT_EQ(sprite->GetPixel(0, 2), plat::kBlack);
  // Coordinates address the whole 8 x 4 strip, not a frame, so x = 8 and y = 4 are the first
  // values past its edges and give -1.
  EXPECT_EQ(sprite->GetPixel(8, 0), -1);
  EXPECT_EQ(sprite->GetPixel(0, 4), -1);
}

TEST(FrameSprite, ChangesRepaintTheirArea) {
  TRecordingBackground background(100, 100);
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(Solid(20, 20, plat::kRed));
  EXPECT_TRUE(background.paints.empty());  // no background yet
  sprite->SetPosition({10, 10});
  sprite->SetBackground(&background);
  background.paints.clear();
  sprite->SetBitmap(Solid(30, 30, plat::kBlue));
  // A new strip repaints the whole background, not just the sprite's own 30 x 30 area.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 100, 100}}));
  background.paints.clear();
  sprite->SetMasked(true);  // old bounds and new bounds in one render
  // Masking halves the height from 30 to 15. The new bounds {10, 10, 40, 25} lie inside the old
  // ones, so the joint area equals the old rectangle.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{10, 10, 40, 40}}));
  sprite->SetMasked(false);
  sprite->SetFrameCount(3);
  background.paints.clear();
  sprite->SetFrameIndex(0);  // the current one
  EXPECT_TRUE(background.paints.empty());
  sprite->SetFrameIndex(2);
  // With 3 frames the sprite is 30 / 3 = 10 wide, hence the right edge at 20.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{10, 10, 20, 40}}));
  background.paints.clear();
  sprite->Caption().SetText("x");
  EXPECT_EQ(background.paints, (std::vector<TRect>{{10, 10, 20, 40}}));
}

TEST(FrameSprite, AdjustsItsWidthToTheCaption) {
  TRecordingBackground background(300, 100);
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBounds(10, 10, 5, 20);
  sprite->SetBackground(&background);
  sprite->Caption().SetText("short<BR>a longer line");
  background.paints.clear();
  const int32_t width = sprite->AdjustToCaptionWidth(4);
  // The margin counts on both sides of the longest line, so 4 adds 8.
  EXPECT_EQ(width, sprite->Caption().MaxLineWidth() + 8);
  EXPECT_GT(width, 20);
  EXPECT_EQ(sprite->GetWidth(), width);
  EXPECT_EQ(background.paints, (std::vector<TRect>{{10, 10, 10 + width, 30}}));
}

TEST(FrameSprite, TheCaptionIsDrawnOverTheSprite) {
  TBackground background;
  background.resize(120, 40);
  FrameSpriteOwner sprite = MakeSprite<TFrameSprite>();
  sprite->SetBitmap(Solid(100, 30, plat::kBlack));
  sprite->SetBackground(&background);
  sprite->Caption().SetText("Hello");  // white by default
  // The strip is solid black, so a white pixel within its 100 x 30 area can only come from the
  // caption, and only if that is drawn after the strip. One such pixel is enough, since glyph
  // shapes depend on the font.
  bool sawWhite = false;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) sawWhite = sawWhite || background.BackBuffer().Pixel(x, y) == plat::kWhite;
  }
  EXPECT_TRUE(sawWhite);
}

}  // namespace
}  // namespace ka
