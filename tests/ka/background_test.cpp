/*
 * Checks how the background composes its bitmap, colour and sprites, when it repaints, how it
 * routes the mouse, and what the developer display adds. Drawing goes through a back buffer:
 * changes mark areas dirty, and closing the outermost update bracket renders their union and
 * paints the window. At() reads the back buffer, while TRecordingBackground records the rectangles
 * the window was asked to paint. A press captures the mouse for the sprite under it, or for none,
 * until the release. Several tests destroy sprites inside their own handlers, so the background
 * must notice a sprite that is gone.
 */
#include "ka/background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ka/background_harness.h"
#include "ka/debug.h"
#include "ka/debug_drawing.h"
#include "ka/ka_list2.h"
#include "ka/sprite_debug.h"
#include "ka/test_sprite.h"
#include "platform/clock/local_time.h"
#include "platform/graphics/qt_color.h"

namespace ka {
namespace {

using test::MakeTestSprite;
using test::Move;
using test::Press;
using test::RecordEvents;
using test::Release;
using test::TRecordingBackground;
using test::TTestSprite;
using test::TTestSpriteOwner;

constexpr plat::Color kGrey = plat::RgbColor(128, 128, 128);
constexpr plat::Color kYellow = plat::RgbColor(255, 255, 0);

// Reads the composed picture, not the window, so it shows a change only after a render.
plat::Color At(const TBackground& background, int x, int y) { return background.BackBuffer().Pixel(x, y); }

// The bracket is needed: an area marked dirty outside one is not rendered.
void RenderAll(TBackground& background) {
  background.BeginUpdate();
  background.InvalidateArea(background.ClientRect());
  background.EndUpdate();
}

plat::Bitmap Filled(int width, int height, plat::Color color) {
  plat::Bitmap bitmap(width, height);
  plat::Canvas canvas(bitmap);
  canvas.brush.color = color;
  canvas.FillRect(0, 0, width, height);
  return bitmap;
}

TEST(Background, StartsAt200By100WithAutoSizeAndTheLogVisible) {
  TBackground background;
  EXPECT_EQ(background.width(), kBackgroundInitialWidth);
  EXPECT_EQ(background.height(), kBackgroundInitialHeight);
  EXPECT_TRUE(background.AutoSize());
  EXPECT_TRUE(background.LogVisible());
  EXPECT_EQ(background.Color(), kWindowColor);
  EXPECT_EQ(background.SpriteCount(), 0);
  // The window is never erased: the back buffer paints every pixel.
  EXPECT_TRUE(background.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(Background, ComposesBitmapColourAndSpritesInZOrder) {
  TRecordingBackground background(100, 60);
  // With auto-size on, the 80 x 50 bitmap would shrink the window, and the strips beyond it,
  // checked below, would not exist.
  background.SetAutoSize(false);
  background.SetColor(plat::kGreen);
  background.SetBitmap(Filled(80, 50, kGrey));
  TTestSpriteOwner a = MakeTestSprite(10, 10, 30, 30, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(20, 20, 30, 30, plat::kBlue, &background);
  RenderAll(background);
  // Sprite a covers 10 to 39 and b covers 20 to 49 in both directions, so they overlap from 20 to
  // 39.
  EXPECT_EQ(At(background, 5, 5), kGrey);
  EXPECT_EQ(At(background, 85, 5), plat::kGreen);   // beyond the bitmap
  EXPECT_EQ(At(background, 5, 55), plat::kGreen);
  EXPECT_EQ(At(background, 15, 15), plat::kRed);
  EXPECT_EQ(At(background, 25, 25), plat::kBlue);    // the later sprite lies on top
  EXPECT_EQ(At(background, 49, 49), plat::kBlue);
  EXPECT_EQ(At(background, 50, 45), kGrey);          // right edge excluded
  EXPECT_EQ(At(background, 45, 50), plat::kGreen);   // bottom edge excluded, beyond the bitmap
  // No RenderAll follows, so changing the order must itself repaint the overlap.
  b->SendToBack();
  EXPECT_EQ(At(background, 25, 25), plat::kRed);
  // The window shows what was composed.
  const QImage window = background.grab().toImage();
  EXPECT_EQ(plat::FromQRgb(window.pixel(25, 25)), plat::kRed);
  EXPECT_EQ(plat::FromQRgb(window.pixel(85, 5)), plat::kGreen);
}

TEST(Background, NestedBracketsRenderTheUnionOnceWhenTheOutermostCloses) {
  TRecordingBackground background(100, 60);
  TTestSpriteOwner a = MakeTestSprite(0, 0, 10, 10, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(50, 40, 10, 10, plat::kBlue, &background);
  // Adding the sprites has painted already; those rectangles must not count.
  background.paints.clear();
  background.BeginUpdate();
  a->SetLeft(5);
  background.BeginUpdate();
  b->SetTop(45);
  background.EndUpdate();
  EXPECT_TRUE(background.paints.empty());
  background.EndUpdate();
  // Sprite a's old and new places span (0, 0, 15, 10), b's span (50, 40, 60, 55), and the union of
  // the two is painted once.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 60, 55}}));
}

TEST(Background, ARenderTouchesOnlyTheDirtyRectangle) {
  TRecordingBackground background(100, 60);
  background.SetBitmap(Filled(100, 60, kGrey));
  TTestSpriteOwner a = MakeTestSprite(0, 0, 40, 40, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(30, 0, 10, 10, plat::kBlue, &background);
  TTestSpriteOwner far = MakeTestSprite(80, 45, 10, 10, plat::kGreen, &background);
  RenderAll(background);
  // Setting the field directly marks nothing dirty, so yellow shows just where a later render
  // happens to reach.
  a->color = kYellow;  // unseen until a render covers it
  far->paints.clear();
  background.paints.clear();
  b->SetLeft(32);
  // Sprite b moves from 30..40 to 32..42, so the dirty area joins both places: 30 to 42 across, 0
  // to 10 down.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{30, 0, 42, 10}}));
  EXPECT_EQ(At(background, 31, 5), kYellow);  // inside the dirty rectangle
  EXPECT_EQ(At(background, 35, 5), plat::kBlue);
  EXPECT_EQ(At(background, 29, 5), plat::kRed);  // outside it
  EXPECT_EQ(At(background, 31, 10), plat::kRed);
  EXPECT_TRUE(far->paints.empty());  // its bounds do not meet the rectangle
  // A sprite is handed the whole dirty rectangle, not its part of it: a ends at 40, yet the
  // rectangle reaches 42.
  EXPECT_EQ(a->paints.back(), (TRect{30, 0, 42, 10}));
}

TEST(Background, InvalidationsWithoutABracketShowNothing) {
  TRecordingBackground background(50, 50);
  background.InvalidateArea(background.ClientRect());
  EXPECT_TRUE(background.paints.empty());
  // The area marked before this bracket is not kept for it: an empty bracket paints nothing.
  background.BeginUpdate();
  background.EndUpdate();
  EXPECT_TRUE(background.paints.empty());
  background.BeginUpdate();
  background.InvalidateArea({1, 2, 3, 4});
  background.EndUpdate();
  EXPECT_EQ(background.paints, (std::vector<TRect>{{1, 2, 3, 4}}));
}

TEST(Background, TooManyEndUpdatesRaiseAndChangeNothing) {
  TRecordingBackground background(50, 50);
  background.BeginUpdate();
  background.InvalidateArea({0, 0, 5, 5});
  background.EndUpdate();
  background.paints.clear();
  try {
    background.EndUpdate();
    FAIL();
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), kTooManyEndUpdateText);
  }
  // The failed call must leave the nesting depth at zero; a negative depth would upset the next
  // bracket.
  EXPECT_FALSE(background.Updating());
  EXPECT_TRUE(background.paints.empty());
}

TEST(Background, AWindowPaintRequestComposesItsArea) {
  TRecordingBackground background(60, 40);
  TTestSpriteOwner a = MakeTestSprite(0, 0, 60, 40, plat::kRed, &background);
  RenderAll(background);
  a->color = plat::kBlue;
  // The request waits in the event queue until processEvents delivers it. It covers 10 to 14 in
  // both directions, so (12, 12) is composed afresh and (20, 20) keeps the old red.
  background.update(10, 10, 5, 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(At(background, 12, 12), plat::kBlue);
  EXPECT_EQ(At(background, 20, 20), plat::kRed);
}

TEST(Background, ColourChangesRepaintEverything) {
  TRecordingBackground background(50, 40);
  background.SetColor(plat::kBlue);
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 50, 40}}));
  EXPECT_EQ(At(background, 49, 39), plat::kBlue);
  // Setting the same colour again must not paint, so the count stays at one.
  background.SetColor(plat::kBlue);
  EXPECT_EQ(background.paints.size(), 1u);
}

TEST(Background, AutoSizeFollowsTheBitmap) {
  TBackground background;
  background.SetBitmap(Filled(120, 70, kGrey));
  EXPECT_EQ(background.width(), 120);
  EXPECT_EQ(background.height(), 70);
  EXPECT_EQ(At(background, 119, 69), kGrey);
  background.SetBitmap(plat::Bitmap());  // an empty bitmap never changes the size
  EXPECT_EQ(background.width(), 120);
  background.SetAutoSize(false);
  background.SetBitmap(Filled(30, 20, kGrey));
  EXPECT_EQ(background.width(), 120);
  // Switching auto-size on applies the bitmap already set, without waiting for the next one.
  background.SetAutoSize(true);
  EXPECT_EQ(background.width(), 30);
  EXPECT_EQ(background.height(), 20);
}

TEST(Background, BitmapIsCopied) {
  TBackground background;
  plat::Bitmap bitmap = Filled(10, 10, kGrey);
  background.SetBitmap(bitmap);
  bitmap.SetPixel(0, 0, plat::kRed);
  EXPECT_EQ(background.Bitmap().Pixel(0, 0), kGrey);
}

TEST(Background, DestroyingItTakesItsSpritesOff) {
  TTestSpriteOwner a = MakeTestSprite(0, 0, 5, 5, plat::kRed);
  {
    // The sprite outlives this block, so the background's destructor has to clear the sprite's
    // pointer to it.
    TBackground background;
    a->SetBackground(&background);
    ASSERT_EQ(background.SpriteCount(), 1);
  }
  EXPECT_EQ(a->Background(), nullptr);
}

// Mouse routing. The scene: "a" at (10, 10) and "b" on top at (20, 20), both 20 x 20.
struct RoutingCase {
  const char* name;
  std::function<void(TBackground&, TTestSprite& a, TTestSprite& b)> act;
  std::vector<std::string> expected;
};

class BackgroundRoutingTest : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(BackgroundRoutingTest, RoutesTheLeftButtonAndHover) {
  TBackground background;
  background.resize(100, 100);
  TTestSpriteOwner a = MakeTestSprite(10, 10, 20, 20, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(20, 20, 20, 20, plat::kBlue, &background);
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  RecordEvents(*b, "b", log);
  GetParam().act(background, *a, *b);
  EXPECT_EQ(log, GetParam().expected);
  // Each script releases what it presses, so a capture left over here means that a press or
  // release was miscounted.
  EXPECT_EQ(background.CaptureCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Background, BackgroundRoutingTest,
    ::testing::Values(
        RoutingCase{"PressMoveReleaseClicks",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Press(w, 25, 25);
                      Move(w, 27, 26, Qt::LeftButton);
                      Release(w, 27, 26);
                    },
                    {"b.Down(5,5)", "b.Move(7,6)", "b.Click"}},
        RoutingCase{"HoverEntersMovesAndLeaves",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Move(w, 15, 15);
                      // Crossing from one sprite to another gives the leave first, then the enter,
                      // then the move.
                      Move(w, 25, 25);
                      Move(w, 26, 26);
                      Move(w, 90, 90);
                    },
                    {"a.Enter", "a.Move(5,5)", "a.Leave", "b.Enter", "b.Move(5,5)", "b.Move(6,6)", "b.Leave"}},
        RoutingCase{"MovesWhilePressedGoToThePressedSpriteOnly",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Press(w, 25, 25);
                      // The pointer is over a now, but b holds the capture and gets positions
                      // outside itself: 15 - 20 = -5.
                      Move(w, 15, 15, Qt::LeftButton);
                      Move(w, 90, 90, Qt::LeftButton);
                      Release(w, 90, 90);
                    },
                    {"b.Down(5,5)", "b.Move(-5,-5)", "b.Move(70,70)"}},
        RoutingCase{"PressOutsideEverySpriteReachesNoneUntilTheRelease",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      // The press hits no sprite, yet it still captures the mouse, so the moves
                      // over b and a go nowhere. Hover starts again with the first move after the
                      // release.
                      Press(w, 90, 5);
                      Move(w, 25, 25, Qt::LeftButton);
                      Move(w, 15, 15, Qt::LeftButton);
                      Release(w, 15, 15);
                      Move(w, 15, 15);
                    },
                    {"a.Enter", "a.Move(5,5)"}},
        RoutingCase{"HoverStaysWhilePressed",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Move(w, 15, 15);
                      Press(w, 15, 15);
                      // This point lies in both sprites with b on top, but the pressed a gets the
                      // move, as (15,15). It also gets the click, since the release is inside its
                      // bounds; the hover passes to b with the next move.
                      Move(w, 25, 25, Qt::LeftButton);
                      Release(w, 25, 25);
                      Move(w, 25, 25);
                    },
                    {"a.Enter", "a.Move(5,5)", "a.Down(5,5)", "a.Move(15,15)", "a.Click", "a.Leave", "b.Enter",
                     "b.Move(5,5)"}},
        RoutingCase{"DisabledTopmostTakesThePressFromEveryone",
                    [](TBackground& w, TTestSprite&, TTestSprite& b) {
                      // A disabled sprite is still hit, so it shields a beneath it and leaves a
                      // capture without a sprite.
                      b.SetEnabled(false);
                      Press(w, 25, 25);
                      Move(w, 15, 15, Qt::LeftButton);
                      Release(w, 15, 15);
                    },
                    {}},
        RoutingCase{"InvisibleTopmostLetsThePressThrough",
                    [](TBackground& w, TTestSprite&, TTestSprite& b) {
                      // A hidden sprite is passed over in the search, so a beneath it gets the
                      // press at (15,15).
                      b.SetVisible(false);
                      Press(w, 25, 25);
                      Release(w, 25, 25);
                    },
                    {"a.Down(15,15)", "a.Click"}},
        RoutingCase{"OtherButtonsAreIgnoredButMovesAreNot",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Press(w, 25, 25, Qt::RightButton);
                      Release(w, 25, 25, Qt::RightButton);
                      Press(w, 25, 25, Qt::MiddleButton);
                      Release(w, 25, 25, Qt::MiddleButton);
                      // The right button made no capture, so this counts as a plain hover move
                      // although a button is held.
                      Move(w, 25, 25, Qt::RightButton);
                    },
                    {"b.Enter", "b.Move(5,5)"}},
        RoutingCase{"APressWhilePressedIsIgnored",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Press(w, 25, 25);
                      // This second press must not add a capture, because a single release follows
                      // and the count has to return to zero.
                      Press(w, 15, 15);
                      Release(w, 25, 25);
                    },
                    {"b.Down(5,5)", "b.Click"}},
        RoutingCase{"AReleaseOutsideTheSpriteDoesNotClick",
                    [](TBackground& w, TTestSprite&, TTestSprite&) {
                      Press(w, 25, 25);
                      // The click depends on where the release falls: (80, 80) is outside b's 20
                      // to 40, so none comes.
                      Release(w, 80, 80);
                    },
                    {"b.Down(5,5)"}},
        RoutingCase{"AReleaseInsideTheBoundsClicksEvenWhereTheHitTestRefuses",
                    [](TBackground& w, TTestSprite&, TTestSprite& b) {
                      // The hole is relative to the sprite and covers 30 to 40 in the window. The
                      // release at (35, 35) falls in it, yet the click tests the bounds alone.
                      b.hole = TRect{10, 10, 20, 20};
                      Press(w, 25, 25);
                      Release(w, 35, 35);
                    },
                    {"b.Down(5,5)", "b.Click"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Background, DisabledTopmostStillCapturesAndKeepsTheHover) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 50, 50, plat::kRed, &background);
  Move(background, 5, 5);
  ASSERT_EQ(background.HoverSprite(), a.get());
  a->SetEnabled(false);
  Press(background, 5, 5);
  // The capture is counted although no sprite receives it, so the count and CapturedSprite() have
  // to be read separately.
  EXPECT_EQ(background.CaptureCount(), 1);
  EXPECT_EQ(background.CapturedSprite(), nullptr);
  Move(background, 6, 6, Qt::LeftButton);
  // The hover is not looked up again during a press, so the sprite keeps it though now disabled.
  // The first move after the release finds no enabled sprite and clears it.
  EXPECT_EQ(background.HoverSprite(), a.get());
  Release(background, 6, 6);
  Move(background, 7, 7);
  EXPECT_EQ(background.HoverSprite(), nullptr);
  EXPECT_FALSE(a->MouseOver());  // the old hover sprite is left, disabled or not
}

TEST(Background, ResetMouseStateForgetsEverythingWithoutEvents) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 50, 50, plat::kRed, &background);
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  Move(background, 5, 5);
  Press(background, 5, 5);
  // Drops the events of the set-up, so anything in the log after the reset came from the reset.
  log.clear();
  background.ResetMouseState();
  EXPECT_EQ(background.CaptureCount(), 0);
  EXPECT_EQ(background.CapturedSprite(), nullptr);
  EXPECT_EQ(background.HoverSprite(), nullptr);
  EXPECT_TRUE(log.empty());
  // No release came after the press, so the reset must have dropped the capture too, or this move
  // would not enter the sprite anew.
  Move(background, 6, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Enter", "a.Move(6,6)"}));
}

TEST(Background, ASecondPressOfADoubleClickIsAPressWithTheDoubleClickFlag) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 50, 50, plat::kRed, &background);
  std::vector<bool> doubles;
  a->OnMouseDown = [&](TSprite&, TMouseButton, const TShiftState& shift, int32_t, int32_t) {
    doubles.push_back(shift.doubleClick && shift.left);
  };
  Press(background, 5, 5);
  Release(background, 5, 5);
  // Qt reports the second press of a double click as this event in place of a press, so the
  // background has to treat it as one.
  test::SendMouse(background, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, 5, 5);
  Release(background, 5, 5);
  EXPECT_EQ(doubles, (std::vector<bool>{false, true}));
}

TEST(Background, DestroyingThePressedSpriteLeavesLaterEventsWithNoSprite) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 50, 50, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(60, 0, 20, 20, plat::kBlue, &background);
  std::vector<std::string> log;
  RecordEvents(*b, "b", log);
  Press(background, 5, 5);
  // The sprite goes while it holds the capture. The pointer to it is cleared, but the mouse stays
  // captured until the release, so the move over b below gives it no events.
  a.reset();
  EXPECT_EQ(background.CapturedSprite(), nullptr);
  Move(background, 65, 5, Qt::LeftButton);
  Release(background, 65, 5);
  EXPECT_EQ(background.CaptureCount(), 0);
  EXPECT_TRUE(log.empty());
}

TEST(Background, ASpriteDestroyedInItsOwnPressIsReleasedAfterTheEvent) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 50, 50, plat::kRed, &background);
  // A movable sprite starts a drag on a press, so there is work after the handler that must notice
  // the sprite is gone.
  a->SetCanMove(true);
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  // Set after RecordEvents to take the place of its handler; the log then holds "a.Down" without a
  // position.
  a->OnMouseDown = [&](TSprite&, TMouseButton, const TShiftState&, int32_t, int32_t) {
    log.push_back("a.Down");
    // Destroys the sprite while the background is still delivering this press to it.
    a.reset();
  };
  Press(background, 5, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Down"}));  // no drag begins after the handler
  EXPECT_EQ(background.SpriteCount(), 0);
  Move(background, 9, 9, Qt::LeftButton);
  Release(background, 9, 9);
  EXPECT_EQ(background.CaptureCount(), 0);
}

TEST(Background, ASpriteDestroyedByAnotherSpritesLeaveGetsNoEnter) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 10, 10, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(20, 0, 10, 10, plat::kBlue, &background);
  std::vector<std::string> log;
  RecordEvents(*b, "b", log);
  // By the time a is left, b has already been found as the next hover sprite, so the background
  // must check that b still exists before entering it.
  a->OnMouseLeave = [&](TSprite&) { b.reset(); };
  Move(background, 5, 5);
  Move(background, 25, 5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(background.HoverSprite(), nullptr);
  Move(background, 26, 5);
  // Only a remains, and a further move over b's old place finds nothing.
  EXPECT_EQ(background.SpriteCount(), 1);
}

TEST(Background, ASpriteDestroyedByItsClickIsGoneAfterwards) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 10, 10, plat::kRed, &background);
  int clicks = 0;
  a->OnMouseClick = [&](TSprite&) {
    ++clicks;
    a.reset();
  };
  // Hovering first means that the hover pointer, too, must be cleared when the click destroys the
  // sprite.
  Move(background, 5, 5);
  Press(background, 5, 5);
  Release(background, 5, 5);
  // The second press and release hit the empty place and must not reach the old handler.
  Press(background, 5, 5);
  Release(background, 5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(background.HoverSprite(), nullptr);
  EXPECT_EQ(background.SpriteCount(), 0);
}

TEST(Background, LeavingTheBackgroundInvalidatesItOnlyWithAParentWindow) {
  QWidget parent;
  parent.resize(100, 100);
  // The parent widget owns this child and deletes it, so there is no delete here.
  auto* background = new TRecordingBackground(60, 40, &parent);
  TTestSpriteOwner a = MakeTestSprite(5, 5, 10, 10, plat::kRed, background);
  EXPECT_EQ(background->paints, (std::vector<TRect>{{5, 5, 15, 15}}));
  background->paints.clear();
  a->SetBackground(nullptr);
  // With a parent window the whole background is repainted, not just the sprite's (5, 5, 15, 15).
  EXPECT_EQ(background->paints, (std::vector<TRect>{{0, 0, 60, 40}}));

  TRecordingBackground topLevel(60, 40);
  a->SetBackground(&topLevel);
  topLevel.paints.clear();
  a->SetBackground(nullptr);
  EXPECT_TRUE(topLevel.paints.empty());
  EXPECT_EQ(topLevel.SpriteCount(), 0);
}

// The developer display, switched on for the test: phase 1 the first time, 2 the second.
class BackgroundOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDeveloperModeForTesting(true); }
  // The phase moves on when the display is switched on, so the loop switches off and on until the
  // wanted one comes up. Ask only for a phase this can reach, 1 or 2; with another the loop would
  // not end.
  void Install(int phase) {
    SetDebugOverlay(false);
    while (DebugOverlayPhase() != phase) {
      SetDebugOverlay(false);
      SetDebugOverlay(true);
    }
  }
  // Both settings are global to the program: an empty value ends the override of developer mode,
  // and centre points go back on for the tests that expect them.
  void TearDown() override {
    SetDeveloperModeForTesting(std::nullopt);
    SetDrawDebugCenterPoints(true);
  }

  // Counts over the whole back buffer, for shapes whose exact pixels a test does not want to fix.
  static int Count(const TBackground& background, plat::Color color) {
    int count = 0;
    for (int y = 0; y < background.height(); ++y) {
      for (int x = 0; x < background.width(); ++x) count += At(background, x, y) == color ? 1 : 0;
    }
    return count;
  }
};

TEST_F(BackgroundOverlayTest, CrosshairsAndOutlinesEveryVisibleSprite) {
  TBackground background;
  background.resize(100, 60);
  // An odd size of 11 gives an exact centre pixel: 20 + 5 = 25.
  TTestSpriteOwner a = MakeTestSprite(20, 20, 11, 11, plat::kRed, &background);
  TTestSpriteOwner hidden = MakeTestSprite(60, 20, 10, 10, plat::kRed, &background);
  hidden->SetVisible(false);
  Install(1);
  RenderAll(background);
  EXPECT_EQ(At(background, 20, 20), kDebugRectOddColor);  // the dotted outline starts at the corner
  EXPECT_EQ(At(background, 30, 30), kDebugRectOddColor);
  EXPECT_EQ(At(background, 60, 20), kWindowColor);        // hidden: neither painted nor outlined
  // Centre (25, 25): four pixels either way, the end points excluded, the centre black.
  for (int d = -4; d <= 4; ++d) {
    if (d == 0) continue;
    EXPECT_EQ(At(background, 25, 25 + d), plat::kWhite) << d;
    EXPECT_EQ(At(background, 25 + d, 25), plat::kWhite) << d;
  }
  EXPECT_EQ(At(background, 25, 25), plat::kBlack);
  // The arms end at 29, so the pixel at distance 5 is no longer white.
  EXPECT_NE(At(background, 25, 30), plat::kWhite);
  EXPECT_NE(At(background, 30, 25), plat::kWhite);
  // A diagonal neighbour of the centre stays red, so the arms are one pixel wide.
  EXPECT_EQ(At(background, 26, 26), plat::kRed);
  Install(2);
  RenderAll(background);
  EXPECT_EQ(At(background, 20, 20), kDebugRectEvenColor);
}

TEST_F(BackgroundOverlayTest, NothingIsDrawnWhileTheDisplayIsOff) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(20, 20, 11, 11, plat::kRed, &background);
  RenderAll(background);
  EXPECT_EQ(At(background, 25, 25), plat::kRed);
  EXPECT_EQ(At(background, 20, 20), plat::kRed);
}

TEST_F(BackgroundOverlayTest, CentrePointsCanBeSwitchedOff) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(20, 20, 11, 11, plat::kRed, &background);
  Install(1);
  SetDrawDebugCenterPoints(false);
  RenderAll(background);
  EXPECT_EQ(At(background, 25, 25), plat::kRed);
  // The switch removes the crosshair but not the outline.
  EXPECT_EQ(At(background, 20, 20), kDebugRectOddColor);
}

TEST_F(BackgroundOverlayTest, RingsSurroundThePressedSpriteInTheSecondPhase) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 30, 20, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(40, 0, 20, 20, plat::kRed, &background);
  Install(2);
  RenderAll(background);
  EXPECT_EQ(Count(background, kDebugRingMarkColor), 0);  // nothing pressed
  // Only a is pressed; the rings depend on the capture, not on which sprites are visible.
  Press(background, 5, 5);
  RenderAll(background);
  // One ring of radius min(30, 20) div 2 = 10 around (15, 10), inside (5, 0, 25, 20).
  EXPECT_GT(Count(background, kDebugRingMarkColor), 20);
  // The leftmost point of the ring: 15 - 10 = 5, at the height of the centre.
  EXPECT_EQ(At(background, 5, 10), kDebugRingMarkColor);
  Release(background, 5, 5);
  // The same press in the first phase must draw no ring.
  Install(1);
  Press(background, 5, 5);
  RenderAll(background);
  EXPECT_EQ(Count(background, kDebugRingMarkColor), 0);
  Release(background, 5, 5);
}

TEST_F(BackgroundOverlayTest, TheLogIsDrawnOnlyOnTheDisplayOutsideTheSecondPhase) {
  TBackground background;
  background.resize(300, 100);
  // The line is added while the display is off and has to be kept until the display can show it.
  background.AddLogMessage(kLogPlain, "hello");
  RenderAll(background);
  EXPECT_EQ(At(background, 1, 1), kWindowColor);  // display off
  Install(2);
  RenderAll(background);
  EXPECT_EQ(At(background, 1, 1), kWindowColor);
  Install(1);
  RenderAll(background);
  EXPECT_EQ(At(background, 1, 1), LogLineColors(kLogPlain).background);
  // This text works as a command: it hides the log, repaints at once without RenderAll, and is not
  // stored as a line.
  background.AddLogMessage(kLogPlain, std::string(kLogOffMessage));
  EXPECT_FALSE(background.LogVisible());
  EXPECT_EQ(At(background, 1, 1), kWindowColor);
  background.AddLogMessage(kLogPlain, std::string(kLogOnMessage));
  EXPECT_EQ(At(background, 1, 1), LogLineColors(kLogPlain).background);
  // Only "hello" is stored; neither command became a line.
  EXPECT_EQ(background.Log().Count(), 1);
}

TEST_F(BackgroundOverlayTest, ANewLineRepaintsTheShownLinesOnTheDisplay) {
  TRecordingBackground background(300, 200);
  background.AddLogMessage(kLogPlain, "one");
  // With the display off a new line changes nothing visible, so nothing is painted.
  EXPECT_TRUE(background.paints.empty());
  Install(1);
  background.AddLogMessage(kLogScriptWarning, "two");
  // The area runs across the full width and covers both lines, not just the new one, because "one"
  // has not been shown yet.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 300, 2 * kLogLineHeight}}));
  EXPECT_EQ(At(background, 1, 1), LogLineColors(kLogPlain).background);
  // The second line lies below the first, in its own colours.
  bool sawWarning = false;
  for (int y = 0; y < 2 * kLogLineHeight; ++y) {
    // Searches the column at x = 1, so the test does not depend on the exact row where the second
    // line begins.
    sawWarning = sawWarning || At(background, 1, y) == LogLineColors(kLogScriptWarning).background;
  }
  EXPECT_TRUE(sawWarning);
}

// The wall clock stopped at 07:08:09.010 while it lives.
struct TFixedClock {
  // The last field is milliseconds, so 10 appears as .010 in a stamp.
  TFixedClock() { plat::SetLocalNowOverride([] { return plat::LocalDateTime{2024, 5, 6, 7, 8, 9, 10}; }); }
  // An empty function gives the real clock back; otherwise later tests would run on the stopped
  // time.
  ~TFixedClock() { plat::SetLocalNowOverride({}); }
};

TEST(Background, TheLogKeepsLinesWhileHiddenAndStampsThem) {
  const TFixedClock clock;
  TBackground background;
  // Hides the log first, so the lines below are added while it is hidden.
  background.AddLogMessage(kLogPlain, std::string(kLogOffMessage));
  for (int i = 0; i < 25; ++i) background.AddLogMessage(kLogDebugMessage, "n" + std::to_string(i));
  // The log holds no more than kMaxLogLines, and the newest line, n24, must be the last of them.
  ASSERT_EQ(background.Log().Count(), kMaxLogLines);
  const TLogLine& last = background.Log().Line(kMaxLogLines - 1);
  EXPECT_EQ(last.type, kLogDebugMessage);
  // The stored text is already stamped and wrapped in the form for its type; it is not the bare
  // message.
  EXPECT_EQ(last.text, "[07:08:09.010]  debugMsg=\"n24\" ");
  EXPECT_FALSE(background.Log().BigLog());
  background.ToggleLogSize();
  EXPECT_TRUE(background.Log().BigLog());
  // Changing the log size must close any bracket it opens, or later changes would not be painted.
  EXPECT_FALSE(background.Updating());
}

}  // namespace
}  // namespace ka
