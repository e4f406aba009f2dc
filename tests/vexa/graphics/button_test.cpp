#include "vexa/graphics/button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/graphics/qt_color.h"
#include "vexa/graphics/mouse_events.h"

namespace vx {
namespace {

TEST(Button, StartsAt32By32AndTakesItsBitmapsSize) {
  TVxButton button;
  EXPECT_EQ(button.geometry(), QRect(0, 0, 32, 32));
  EXPECT_FALSE(button.Transparent());
  button.move(3, 4);
  plat::Bitmap bitmap(20, 12);
  bitmap.SetPixel(19, 11, plat::kRed);
  button.SetBitmap(bitmap);
  EXPECT_EQ(button.geometry(), QRect(3, 4, 20, 12));
  // An empty bitmap must not shrink the button to nothing; the size from the previous bitmap
  // stays.
  button.SetBitmap(plat::Bitmap());
  EXPECT_EQ(button.size(), QSize(20, 12));
  button.SetBitmap(bitmap);
  // This is the last pixel of the 20 by 12 bitmap, so it shows red just when the bitmap is painted
  // unscaled from the top left corner.
  EXPECT_EQ(plat::FromQRgb(button.grab().toImage().pixel(19, 11)), plat::kRed);
}

TEST(Button, ATransparentButtonShowsItsParentWhereItsBitmapDoesNotPaint) {
  QWidget parent;
  parent.resize(40, 40);
  parent.setAutoFillBackground(true);
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::blue);
  parent.setPalette(palette);
  // The parent owns the button and deletes it, hence the plain new.
  auto* button = new TVxButton(&parent);
  EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));  // never erased
  button->SetTransparent(true);
  EXPECT_TRUE(button->Transparent());
  EXPECT_FALSE(button->testAttribute(Qt::WA_OpaquePaintEvent));
  const QImage shown = parent.grab().toImage();
  EXPECT_EQ(plat::FromQRgb(shown.pixel(10, 10)), plat::kBlue);  // no bitmap: the parent shows
  button->SetTransparent(false);
  EXPECT_TRUE(button->testAttribute(Qt::WA_OpaquePaintEvent));
}

class ButtonClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button.resize(20, 20);
    auto record = [this](const char* what) {
      // The returned handler outlives this call. It copies the pointer to the label, which is good
      // for as long as the labels are string literals.
      return [this, what](TVxButton&, plat::MouseButton b, const plat::ShiftState&, int x, int y) {
        log.push_back(std::string(what) + (b == plat::MouseButton::Left ? " left " : " right ") + std::to_string(x) +
                      "," + std::to_string(y));
      };
    };
    button.OnMouseDown = record("down");
    button.OnMouseUp = record("up");
    button.OnClick = [this](TVxButton&) { log.push_back("click"); };
  }

  TVxButton button;
  std::vector<std::string> log;
};

TEST_F(ButtonClickTest, ALeftReleaseInsideClicksBeforeTheMouseUp) {
  test::Press(button, 5, 5);
  test::Release(button, 6, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"down left 5,5", "click", "up left 6,7"}));
}

TEST_F(ButtonClickTest, AReleaseOutsideOrOfAnotherButtonDoesNotClick) {
  test::Press(button, 5, 5);
  // The button is 20 wide, so x = 25 lies outside; the mouse up is still reported, with the
  // position as it is.
  test::Release(button, 25, 5);
  test::Press(button, 5, 5, Qt::RightButton);
  test::Release(button, 5, 5, Qt::RightButton);
  test::Release(button, 5, 5);  // no left press before it
  EXPECT_EQ(log, (std::vector<std::string>{"down left 5,5", "up left 25,5", "down right 5,5", "up right 5,5",
                                           "up left 5,5"}));
}

// A handler that destroys the button it serves: the button fires nothing after that handler,
// stays until its event returns and is freed then (a use-after-free would show under ASan).
struct DestroyingHandlerCase {
  const char* name;
  const char* destroyingEvent;  // "down", "click" or "up"
  std::vector<std::string> events;
};

class ButtonDestroyedByItsHandler : public ::testing::TestWithParam<DestroyingHandlerCase> {
 protected:
  ButtonDestroyedByItsHandler() : button(new TVxButton(&parent)) {
    button->resize(20, 20);
    const std::string destroying = GetParam().destroyingEvent;
    auto fired = [this, destroying](TVxButton& sender, const std::string& what) {
      events.push_back(what);
      if (what != destroying) return;
      sender.Destroy();
      keptDuringTheEvent = !button.isNull() && sender.isHidden();
    };
    button->OnMouseDown = [fired](TVxButton& sender, plat::MouseButton, const plat::ShiftState&, int, int) {
      fired(sender, "down");
    };
    button->OnClick = [fired](TVxButton& sender) { fired(sender, "click"); };
    button->OnMouseUp = [fired](TVxButton& sender, plat::MouseButton, const plat::ShiftState&, int, int) {
      fired(sender, "up");
    };
  }

  QWidget parent;  // frees a button that was never destroyed
  QPointer<TVxButton> button;
  std::vector<std::string> events;
  bool keptDuringTheEvent = false;
};

TEST_P(ButtonDestroyedByItsHandler, FiresNothingMoreAndIsFreedWhenItsEventReturns) {
  test::Press(*button, 5, 5);
  if (button) test::Release(*button, 6, 7);
  EXPECT_EQ(events, GetParam().events);
  EXPECT_TRUE(keptDuringTheEvent);
  EXPECT_TRUE(button.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Button, ButtonDestroyedByItsHandler,
    ::testing::Values(DestroyingHandlerCase{"ByItsMouseDown", "down", {"down"}},
                      DestroyingHandlerCase{"ByItsClickBeforeTheMouseUp", "click", {"down", "click"}},
                      DestroyingHandlerCase{"ByItsMouseUp", "up", {"down", "click", "up"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A click handler that waits in a message loop, during which another press arrives and its
// handler destroys the button: the inner event returns with the button still there, and the
// outer one frees it without its mouse-up.
TEST(Button, DestroyedInANestedEventIsFreedWhenTheOutermostReturns) {
  QWidget parent;
  QPointer<TVxButton> button = new TVxButton(&parent);
  button->resize(20, 20);
  std::vector<std::string> events;
  bool keptAfterTheNestedEvent = false;
  button->OnMouseDown = [&](TVxButton& sender, plat::MouseButton b, const plat::ShiftState&, int, int) {
    events.push_back("down");
    if (b == plat::MouseButton::Right) sender.Destroy();
  };
  button->OnClick = [&](TVxButton& sender) {
    events.push_back("click");
    test::Press(sender, 5, 5, Qt::RightButton);
    keptAfterTheNestedEvent = !button.isNull() && sender.IsDestroyed();
  };
  button->OnMouseUp = [&](TVxButton&, plat::MouseButton, const plat::ShiftState&, int, int) { events.push_back("up"); };
  test::Press(*button, 5, 5);
  test::Release(*button, 5, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "down"}));
  EXPECT_TRUE(keptAfterTheNestedEvent);
  EXPECT_TRUE(button.isNull());
}

TEST(Button, DestroyedOutsideItsEventsIsFreedAtOnce) {
  QWidget parent;
  QPointer<TVxButton> button = new TVxButton(&parent);
  button->Destroy();
  EXPECT_TRUE(button.isNull());
}

}  // namespace
}  // namespace vx
