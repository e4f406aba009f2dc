/*
 * Checks a sprite alone and on a background: its geometry, its place in the stacking order, the
 * areas it repaints, and how mouse calls turn into drags, clicks and events. Most tests share a
 * fixture with three sprites on a background that records each painted rectangle, so a test acts
 * on a sprite and then compares the order, the paints or a log of events. Mouse coordinates are
 * relative to the sprite's top-left corner, so a drag step depends on where the sprite is at that
 * moment. The last test destroys a sprite from within its own event handler.
 */
#include "ka/sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ka/background.h"
#include "ka/background_harness.h"
#include "ka/ka_list2.h"
#include "ka/test_sprite.h"

namespace ka {
namespace {

using test::MakeTestSprite;
using test::RecordEvents;
using test::TRecordingBackground;
using test::TTestSpriteOwner;

constexpr TShiftState kNoShift{};

TEST(Sprite, Defaults) {
  TTestSpriteOwner sprite = MakeTestSprite(0, 0, 10, 10, plat::kRed);
  EXPECT_EQ(sprite->Background(), nullptr);
  EXPECT_FALSE(sprite->CanMove());
  EXPECT_TRUE(sprite->Enabled());
  EXPECT_TRUE(sprite->Visible());
  EXPECT_TRUE(sprite->VisibleToMouse());
  EXPECT_TRUE(sprite->MaskMouse());
  EXPECT_FALSE(sprite->MouseOver());
  EXPECT_FALSE(sprite->Moving());
  EXPECT_EQ(sprite->Tag(), 0);
  // A new sprite already has a drag limit of 640 x 480; dragging is unlimited only once an empty
  // rectangle is set.
  EXPECT_EQ(sprite->DragRect(), (TRect{0, 0, 640, 480}));
  EXPECT_EQ(sprite->DragStartCenter(), (TPoint{0, 0}));
}

TEST(Sprite, BoundsAndCentre) {
  TTestSpriteOwner sprite = MakeTestSprite(10, 20, 7, 4, plat::kRed);
  EXPECT_EQ(sprite->GetBoundsRect(), (TRect{10, 20, 17, 24}));
  // The centre is the halved sum of opposite edges: (10 + 17) div 2 is 13 and (20 + 24) div 2 is
  // 22.
  EXPECT_EQ(sprite->GetCenterPoint(), (TPoint{13, 22}));
  sprite->SetPosition({-5, -5});
  sprite->SetWidth(4);
  EXPECT_EQ(sprite->GetCenterPoint(), (TPoint{-3, -3}));  // (-5 + -1) div 2, toward zero
  sprite->SetCenterPoint({100, 50});
  // Half the size is taken off the wanted centre: 100 - 4 div 2 is 98 and 50 - 4 div 2 is 48.
  EXPECT_EQ(sprite->GetPosition(), (TPoint{98, 48}));
  EXPECT_EQ(sprite->GetCenterPoint(), (TPoint{100, 50}));
}

TEST(Sprite, ZOrderNeedsABackground) {
  TTestSpriteOwner sprite = MakeTestSprite(0, 0, 10, 10, plat::kRed);
  // Lambdas without captures convert to one function pointer type, so the four operations share a
  // single check. ADD_FAILURE does not end the test, so one operation that fails to throw does not
  // hide the others.
  for (auto act : std::vector<void (*)(TSprite&)>{[](TSprite& s) { (void)s.ZOrder(); },
                                                   [](TSprite& s) { s.SetZOrder(0); },
                                                   [](TSprite& s) { s.BringToFront(); },
                                                   [](TSprite& s) { s.SendToBack(); }}) {
    try {
      act(*sprite);
      ADD_FAILURE();
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message(), kBackgroundNotAssignedText);
    }
  }
}

// The background is declared before the sprites, so it is built first and destroyed last and
// outlives the sprites placed on it. The sprites join in declaration order, which makes a the
// bottom one and c the top one.
class SpriteOnBackgroundTest : public ::testing::Test {
 protected:
  TRecordingBackground background{200, 100};
  TTestSpriteOwner a = MakeTestSprite(0, 0, 10, 10, plat::kRed, &background);
  TTestSpriteOwner b = MakeTestSprite(20, 0, 10, 10, plat::kGreen, &background);
  TTestSpriteOwner c = MakeTestSprite(40, 0, 10, 10, plat::kBlue, &background);

  // Joining a background paints the sprite, so the paints made while the fixture was built are
  // dropped before a test counts its own.
  void SetUp() override { background.paints.clear(); }
  // Lists the sprites from bottom to top; a sprite's index here is its z-order.
  std::vector<TSprite*> Order() const {
    std::vector<TSprite*> order;
    for (int i = 0; i < background.SpriteCount(); ++i) order.push_back(background.Sprites(i));
    return order;
  }
};

TEST_F(SpriteOnBackgroundTest, JoiningPutsTheSpriteOnTopAndPaintsIt) {
  EXPECT_EQ(Order(), (std::vector<TSprite*>{a.get(), b.get(), c.get()}));
  EXPECT_EQ(c->ZOrder(), 2);
  // This sprite is made without a background, so that the join can be watched separately from the
  // construction.
  TTestSpriteOwner d = MakeSprite<test::TTestSprite>(5, 5, plat::kRed);
  d->SetPosition({60, 60});
  EXPECT_TRUE(background.paints.empty());  // no background yet
  d->SetBackground(&background);
  EXPECT_EQ(background.paints, (std::vector<TRect>{{60, 60, 65, 65}}));
  EXPECT_EQ(d->ZOrder(), 3);
  // Setting the same background again neither moves the sprite nor paints it, so the count stays
  // at one.
  d->SetBackground(&background);
  EXPECT_EQ(background.paints.size(), 1u);
}

TEST_F(SpriteOnBackgroundTest, BringToFrontAndSendToBack) {
  // Only the area of the raised sprite is painted, although the indexes of the other two change as
  // well.
  a->BringToFront();
  EXPECT_EQ(Order(), (std::vector<TSprite*>{b.get(), c.get(), a.get()}));
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 10, 10}}));
  c->SendToBack();
  EXPECT_EQ(Order(), (std::vector<TSprite*>{c.get(), b.get(), a.get()}));
  background.paints.clear();
  a->BringToFront();  // already there
  c->SendToBack();
  EXPECT_TRUE(background.paints.empty());
  EXPECT_EQ(Order(), (std::vector<TSprite*>{c.get(), b.get(), a.get()}));
}

// SetZOrder moves one sprite and shifts those in between. Unlike BringToFront on a sprite that is
// already in front, it repaints even when the index stays the same.
TEST_F(SpriteOnBackgroundTest, SettingTheZOrder) {
  c->SetZOrder(0);
  EXPECT_EQ(Order(), (std::vector<TSprite*>{c.get(), a.get(), b.get()}));
  EXPECT_EQ(background.paints, (std::vector<TRect>{{40, 0, 50, 10}}));
  background.paints.clear();
  a->SetZOrder(1);  // its own index: the order stays, the sprite is painted again
  EXPECT_EQ(Order(), (std::vector<TSprite*>{c.get(), a.get(), b.get()}));
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 10, 10}}));
}

TEST_F(SpriteOnBackgroundTest, AZOrderOutsideTheListIsRefusedBeforeAnythingChanges) {
  // With three sprites the highest index is 2, so 3 is the first value past the end.
  for (int32_t bad : {3, -1}) {
    try {
      b->SetZOrder(bad);
      ADD_FAILURE();
    } catch (const EListIndexError& error) {
      EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  EXPECT_EQ(Order(), (std::vector<TSprite*>{a.get(), b.get(), c.get()}));
  // A refusal that came after an update had been opened would leave the background updating; this
  // and the empty paint list show that the index is checked first.
  EXPECT_FALSE(background.Updating());
  EXPECT_TRUE(background.paints.empty());
}

TEST_F(SpriteOnBackgroundTest, SettersRepaintOnlyWhatChanged) {
  // These three calls set the values the sprite already has, so nothing may be painted.
  a->SetLeft(0);
  a->SetTop(0);
  a->SetVisible(true);
  EXPECT_TRUE(background.paints.empty());
  a->SetLeft(5);
  // The painted area joins the old and the new place: x 0 to 10 and x 5 to 15 give 0 to 15.
  EXPECT_EQ(background.paints, (std::vector<TRect>{{0, 0, 15, 10}}));
  background.paints.clear();
  a->SetPosition({100, 50});
  EXPECT_EQ(background.paints, (std::vector<TRect>{{5, 0, 110, 60}}));  // one render for both edges
  background.paints.clear();
  a->SetVisible(false);
  EXPECT_EQ(background.paints, (std::vector<TRect>{{100, 50, 110, 60}}));
  // (105,55) lies inside the sprite that was just hidden, so the window colour there shows that
  // its pixels were really replaced.
  EXPECT_EQ(background.BackBuffer().Pixel(105, 55), kWindowColor);
  background.paints.clear();
  b->SetEnabled(true);  // stored again and repainted
  EXPECT_EQ(background.paints, (std::vector<TRect>{{20, 0, 30, 10}}));
  background.paints.clear();
  // The paint joins the old and the new top at the old size of 10 x 10, giving y 0 to 15. The
  // width is 20 afterwards, yet the change of size adds no paint of its own.
  b->SetBounds(20, 5, 20, 20);
  EXPECT_EQ(background.paints, (std::vector<TRect>{{20, 0, 30, 15}}));  // the size is the subclass's
  EXPECT_EQ(b->GetWidth(), 20);
}

TEST_F(SpriteOnBackgroundTest, ADragBringsTheSpriteToFrontAndFollowsThePointer) {
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  a->SetCanMove(true);
  a->SetPosition({10, 10});
  // The press at (3,4) fixes the point by which the sprite is held, and the later steps are
  // measured from it.
  a->MouseDown(TMouseButton::Left, kNoShift, 3, 4);
  EXPECT_TRUE(a->Moving());
  EXPECT_EQ(a->ZOrder(), 2);
  // The centre is taken at the press, with the sprite at (10,10) and 10 x 10 in size, and so is
  // (15,15).
  EXPECT_EQ(a->DragStartCenter(), (TPoint{15, 15}));
  // The step is the pointer minus the held point: (13 - 3, 6 - 4) is (10, 2), which takes the
  // sprite from (10,10) to (20,12).
  a->MouseMove(kNoShift, 13, 6);  // the pointer at (23, 16) in the background
  EXPECT_EQ(a->GetPosition(), (TPoint{20, 12}));
  // The pointer has not moved since the last step, but the sprite has, so the same pointer
  // position (23,16) is (3,4) again.
  a->MouseUp(TMouseButton::Left, kNoShift, 3, 4);
  EXPECT_FALSE(a->Moving());
  EXPECT_EQ(log, (std::vector<std::string>{"a.Down(3,4)", "a.BeginMove", "a.Move(13,6)", "a.EndMove"}));
}

TEST_F(SpriteOnBackgroundTest, ADragThatDidNotMoveStillEndsWithoutAClick) {
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  a->SetCanMove(true);
  a->MouseDown(TMouseButton::Left, kNoShift, 3, 4);
  a->MouseUp(TMouseButton::Left, kNoShift, 3, 4);
  // BeginMove comes with the press and not with the first step, so the release has a drag to end
  // and raises no click.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Down(3,4)", "a.BeginMove", "a.EndMove"}));
}

TEST_F(SpriteOnBackgroundTest, OnlyTheLeftButtonDrags) {
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  a->SetCanMove(true);
  a->MouseDown(TMouseButton::Right, kNoShift, 3, 4);
  EXPECT_FALSE(a->Moving());
  a->SetCanMove(false);
  a->MouseDown(TMouseButton::Left, kNoShift, 3, 4);
  EXPECT_FALSE(a->Moving());
  // Without a drag the move is still reported to the handler, but the position stays.
  a->MouseMove(kNoShift, 9, 9);
  EXPECT_EQ(a->GetPosition(), (TPoint{0, 0}));
  // The release of the right button adds nothing to the log, neither a click nor an EndMove.
  a->MouseUp(TMouseButton::Right, kNoShift, 3, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Down(3,4)", "a.Down(3,4)", "a.Move(9,9)"}));
}

TEST_F(SpriteOnBackgroundTest, AMouseUpHandlerTakesThePlaceOfTheClick) {
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  // Once this handler is set, a left release inside the bounds calls it and raises no click. It is
  // also called for a release outside the bounds, as (30,40) shows, but not for the right button.
  a->OnMouseUp = [&](TSprite&, TMouseButton, const TShiftState&, int32_t x, int32_t y) {
    log.push_back("a.Up(" + std::to_string(x) + "," + std::to_string(y) + ")");
  };
  a->MouseUp(TMouseButton::Left, kNoShift, 3, 4);
  a->MouseUp(TMouseButton::Left, kNoShift, 30, 40);
  a->MouseUp(TMouseButton::Right, kNoShift, 3, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Up(3,4)", "a.Up(30,40)"}));
}

TEST_F(SpriteOnBackgroundTest, TheClickNeedsAReleaseInsideTheBounds) {
  std::vector<std::string> log;
  RecordEvents(*a, "a", log);
  // The sprite is 10 x 10, so (0,0) and (9,9) are inside while 10 and -1 are outside; five
  // releases make two clicks.
  for (TPoint p : {TPoint{0, 0}, TPoint{9, 9}, TPoint{10, 5}, TPoint{5, 10}, TPoint{-1, 5}}) {
    a->MouseUp(TMouseButton::Left, kNoShift, p.X, p.Y);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.Click", "a.Click"}));
}

TEST_F(SpriteOnBackgroundTest, AMoveHandlerCanRefuseOrRedirectAStep) {
  std::vector<TPoint> oldPositions;
  bool refuse = true;
  // The last two parameters are references: the handler refuses the step by clearing canMove, or
  // redirects it by writing to newPosition.
  a->OnMove = [&](TSprite&, TPoint oldPosition, TPoint& newPosition, bool& canMove) {
    oldPositions.push_back(oldPosition);
    if (refuse) {
      canMove = false;
    } else {
      newPosition.Y = 77;
    }
  };
  a->SetCanMove(true);
  a->SetPosition({10, 10});
  a->MouseDown(TMouseButton::Left, kNoShift, 0, 0);
  a->MouseMove(kNoShift, 5, 5);
  EXPECT_EQ(a->GetPosition(), (TPoint{10, 10}));
  a->MouseMove(kNoShift, 6, 6);
  refuse = false;
  a->MouseMove(kNoShift, 7, 7);
  // X follows the pointer, 10 + 7 being 17, while Y is the value the handler put in place of its
  // own 17.
  EXPECT_EQ(a->GetPosition(), (TPoint{17, 77}));
  a->MouseMove(kNoShift, 0, 0);
  // The old position stays (10,10) for three calls because the first two steps were refused and
  // the third starts from there. The fourth call shows that the handler runs even for a step of
  // zero.
  EXPECT_EQ(oldPositions, (std::vector<TPoint>{{10, 10}, {10, 10}, {10, 10}, {17, 77}}));
}

// A sprite 100 x 50 at (100, 100) pressed at (10, 10) and moved so that its top-left corner
// would go to (x, y); the drag limit decides where it goes.
struct DragCase {
  const char* name;
  TRect dragRect;
  TPoint wanted;
  TPoint expected;
};

class SpriteDragLimitTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(SpriteDragLimitTest, ClampsInsideTheDragRectangle) {
  TBackground background;
  TTestSpriteOwner sprite = MakeTestSprite(100, 100, 100, 50, plat::kRed, &background);
  sprite->SetCanMove(true);
  sprite->SetDragRect(GetParam().dragRect);
  sprite->MouseDown(TMouseButton::Left, kNoShift, 10, 10);
  // Turns the wanted corner into pointer coordinates within the sprite: subtract its corner at
  // 100, then add the 10 at which it is held. A wanted x of -30 becomes -120.
  sprite->MouseMove(kNoShift, GetParam().wanted.X - 100 + 10, GetParam().wanted.Y - 100 + 10);
  EXPECT_EQ(sprite->GetPosition(), GetParam().expected);
}

// The far limits are the edge minus the sprite's size: 640 - 100 is 540 and 480 - 50 is 430. When
// the sprite is larger than the rectangle both edges cannot hold, and the right or bottom one
// decides: 80 - 100 is -20 and 30 - 50 is -20. An empty rectangle switches the limit off.
INSTANTIATE_TEST_SUITE_P(
    Sprite, SpriteDragLimitTest,
    ::testing::Values(DragCase{"Inside", {0, 0, 640, 480}, {150, 120}, {150, 120}},
                      DragCase{"PastTheLeft", {0, 0, 640, 480}, {-30, 120}, {0, 120}},
                      DragCase{"PastTheRight", {0, 0, 640, 480}, {600, 120}, {540, 120}},
                      DragCase{"PastTheTop", {0, 0, 640, 480}, {150, -1}, {150, 0}},
                      DragCase{"PastTheBottom", {0, 0, 640, 480}, {150, 470}, {150, 430}},
                      DragCase{"NarrowerThanTheSpriteTheRightEdgeWins", {0, 0, 80, 480}, {0, 120}, {-20, 120}},
                      DragCase{"LowerThanTheSpriteTheBottomEdgeWins", {0, 0, 640, 30}, {150, 0}, {150, -20}},
                      DragCase{"EmptyMeansNoLimit", {0, 0, 0, 0}, {-3000, 9000}, {-3000, 9000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sprite, DestroyedWhileItsEventRunsItIsSilencedAndOffItsBackground) {
  TBackground background;
  TTestSpriteOwner a = MakeTestSprite(0, 0, 10, 10, plat::kRed, &background);
  // The raw pointer is kept because the owner is emptied inside the handler, and the test still
  // has to call the sprite after that.
  TSprite* raw = a.get();
  bool stillAlive = false;
  a->OnMouseEnter = [&](TSprite& self) {
    a.reset();
    // After the reset the handler still reads the sprite through self: it must be marked as
    // destroyed, have left its background and have lost its handlers.
    stillAlive = self.IsDestroyed() && self.Background() == nullptr && !self.OnMouseMove;
  };
  a->OnMouseMove = [](TSprite&, const TShiftState&, int32_t, int32_t) { ADD_FAILURE(); };
  {
    // The scope has to be open before the event runs, because it keeps the destroyed sprite's
    // memory until it closes. The raw pointer is not used after the closing brace.
    TSpriteEventScope scope;
    raw->MouseEnter();
    raw->MouseMove(kNoShift, 1, 1);  // still valid memory, but it does nothing
  }
  EXPECT_TRUE(stillAlive);
  EXPECT_EQ(background.SpriteCount(), 0);
}

}  // namespace
}  // namespace ka
