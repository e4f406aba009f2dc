// The edit box on Qt: its creation values, geometry, font and colours, texts and their change
// callback, key releases, focus, and its end inside its own callback.

#include <QCoreApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/graphics/qt_color.h"
#include "platform/gui/control_focus.h"
#include "platform/gui/qt_edit_box.h"

namespace plat {
namespace {

class QtEditBoxTest : public ::testing::Test {
 protected:
  QLineEdit* Widget() const { return parent.findChild<QLineEdit*>(); }

  QWidget parent;
  std::unique_ptr<QtEditBox> box = std::make_unique<QtEditBox>(parent);
};

TEST_F(QtEditBoxTest, IsA121By25BoxWithASingleBorder) {
  QLineEdit* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->geometry(), QRect(0, 0, 121, 25));
  EXPECT_TRUE(widget->hasFrame());
  EXPECT_TRUE(widget->isVisibleTo(&parent));
}

TEST_F(QtEditBoxTest, PlaceSizeAndBorderChangeOnlyThemselves) {
  box->SetPos(30, 40);
  box->SetWidth(60);
  box->SetHeight(16);
  box->SetBorder(false);
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, 60, 16));
  EXPECT_EQ(box->Width(), 60);
  EXPECT_FALSE(Widget()->hasFrame());
  box->SetBorder(true);
  EXPECT_TRUE(Widget()->hasFrame());
}

TEST_F(QtEditBoxTest, FontAndColours) {
  box->SetFont(Font{"Arial", 10, kFontBold, kBlue});
  const QFontInfo info(Widget()->font());
  EXPECT_EQ(info.family(), "Liberation Sans");
  EXPECT_EQ(info.pixelSize(), 13);
  EXPECT_TRUE(info.bold());
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Text)), kBlue);
  box->SetFontColor(kRed);
  box->SetBackgroundColor(kGreen);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Text)), kRed);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Base)), kGreen);
  EXPECT_EQ(box->BackgroundColor(), kGreen);
}

TEST_F(QtEditBoxTest, TheHeightFollowsEachNewFontAndPlaceKeepsTheOtherCoordinate) {
  box->SetFont(Font{"Arial", 20, 0, kBlack});
  const int tall = Widget()->height();
  EXPECT_EQ(tall, Widget()->sizeHint().height());
  box->SetFont(Font{"Arial", 8, 0, kBlack});
  EXPECT_LT(Widget()->height(), tall);
  EXPECT_EQ(Widget()->width(), 121);
  box->SetPos(12, 34);
  EXPECT_EQ(box->Left(), 12);
  EXPECT_EQ(box->Top(), 34);
}

TEST_F(QtEditBoxTest, EnabledVisibleAndSelectAll) {
  box->SetText("anna");
  box->SelectAll();
  EXPECT_EQ(Widget()->selectedText(), "anna");
  box->SetEnabled(false);
  EXPECT_FALSE(Widget()->isEnabled());
  box->SetVisible(false);
  EXPECT_FALSE(Widget()->isVisibleTo(&parent));
  box->SetVisible(true);
  box->SetEnabled(true);
  EXPECT_TRUE(Widget()->isVisibleTo(&parent));
  EXPECT_TRUE(Widget()->isEnabled());
}

// With a callback every press of Enter, repeated ones too, calls it and reaches the box no more;
// Ctrl and Alt make it another key. Without one the box gets the key as any other.
TEST_F(QtEditBoxTest, EnterCallsItsCallbackAtEachPressAndNeverReachesTheBox) {
  int entered = 0;
  int returned = 0;
  QObject::connect(Widget(), &QLineEdit::returnPressed, [&] { ++returned; });
  const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(Widget(), &event);
  };
  press(Qt::Key_Return, Qt::NoModifier, false);
  EXPECT_EQ(returned, 1) << "no callback";
  box->SetOnEnter([&] { ++entered; });
  press(Qt::Key_Return, Qt::NoModifier, false);
  press(Qt::Key_Return, Qt::NoModifier, true);
  press(Qt::Key_Enter, Qt::KeypadModifier, false);
  press(Qt::Key_Return, Qt::ShiftModifier, false);
  EXPECT_EQ(entered, 4);
  EXPECT_EQ(returned, 1);
  press(Qt::Key_Return, Qt::ControlModifier, false);
  press(Qt::Key_Return, Qt::AltModifier, false);
  EXPECT_EQ(entered, 4);
  box->SetOnEnter([&] { box.reset(); });
  press(Qt::Key_Return, Qt::NoModifier, false);
  EXPECT_EQ(box, nullptr) << "the callback may destroy the box";
}

TEST_F(QtEditBoxTest, TextIsWindows1252AndEveryChangeIsReported) {
  int changes = 0;
  box->SetOnChange([&] { ++changes; });
  box->SetText("Zo\xEB");
  EXPECT_EQ(Widget()->text(), QString::fromUtf8("Zoë"));
  EXPECT_EQ(box->Text(), "Zo\xEB");
  EXPECT_EQ(changes, 1);
  box->SetText("Zo\xEB");
  EXPECT_EQ(changes, 1) << "the same text is no change";
  QTest::keyClicks(Widget(), "x");
  EXPECT_EQ(box->Text(), "Zo\xEBx");
  EXPECT_EQ(changes, 2);
}

TEST_F(QtEditBoxTest, ReportsEveryKeyReleasedWithItsModifiersButNotItsRepeats) {
  struct Release {
    int32_t key;
    bool shift, ctrl, alt;
    bool operator==(const Release&) const = default;
  };
  std::vector<Release> releases;
  box->SetOnKeyUp([&](int32_t key, const ShiftState& s) { releases.push_back({key, s.shift, s.ctrl, s.alt}); });
  QTest::keyRelease(Widget(), Qt::Key_Return);
  QTest::keyRelease(Widget(), Qt::Key_Enter, Qt::KeypadModifier);
  QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(Widget(), &repeated);
  QTest::keyRelease(Widget(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyRelease(Widget(), Qt::Key_A, Qt::AltModifier);
  // The keypad's Enter is the Enter key; QTest releases the modifier keys after the key.
  const std::vector<Release> expected = {
      {13, false, false, false}, {13, false, false, false}, {13, true, false, false},
      {16, false, false, false}, {'A', false, false, true}, {18, false, false, false},
  };
  EXPECT_EQ(releases, expected);
}

TEST_F(QtEditBoxTest, EnteringByTabSelectsNothing) {
  box->SetText("went");
  QLineEdit* before = new QLineEdit(&parent);
  parent.show();
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_EQ(parent.focusWidget(), Widget());
  EXPECT_FALSE(Widget()->hasSelectedText());
}

TEST_F(QtEditBoxTest, FocusGoesToTheBoxUnlessItIsHidden) {
  EXPECT_FALSE(box->Focused());
  box->Focus();
  EXPECT_EQ(parent.focusWidget(), Widget());
  EXPECT_TRUE(box->Focused());
  Widget()->hide();
  EXPECT_THROW(box->Focus(), EFocusError);
}

TEST_F(QtEditBoxTest, DestroyedByItsOwnCallbacksItVanishesAtOnceAndIsFreedLater) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "key-up callback" : "change callback");
    box = std::make_unique<QtEditBox>(parent);
    QPointer<QLineEdit> widget = parent.findChildren<QLineEdit*>().back();
    if (byKey) {
      box->SetOnKeyUp([&](int32_t, const ShiftState&) { box.reset(); });
      QTest::keyRelease(widget, Qt::Key_Return);
    } else {
      box->SetOnChange([&] { box.reset(); });
      QTest::keyClicks(widget, "a");
    }
    EXPECT_EQ(box, nullptr);
    ASSERT_FALSE(widget.isNull());
    EXPECT_FALSE(widget->isVisibleTo(&parent));
    QTest::keyClicks(widget, "b");  // nothing left to call
    QTest::keyRelease(widget, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
  }
}

TEST_F(QtEditBoxTest, AKeyUpCallbackThatFreesTheParentEndsTheEventThere) {
  auto window = std::make_unique<QWidget>();
  auto onWindow = std::make_unique<QtEditBox>(*window);
  QPointer<QLineEdit> widget = window->findChild<QLineEdit*>();
  onWindow->SetOnKeyUp([&](int32_t, const ShiftState&) { window.reset(); });
  // Under the sanitizers, a touch of the freed widget fails here.
  QTest::keyRelease(widget, Qt::Key_Return);
  EXPECT_TRUE(widget.isNull());
  onWindow.reset();
}

}  // namespace
}  // namespace plat
