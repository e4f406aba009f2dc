// The combo box on Qt: its creation values, geometry, texts and items, the Enter key that never
// reaches the edit, and its end inside its own Enter callback.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/control_focus.h"
#include "platform/gui/qt_combo_box.h"

namespace plat {
namespace {

// Gives each test a combo box on a parent window that is never shown. The parent is declared
// first, so the box is destroyed before it; the last test covers the opposite order.
class QtComboBoxTest : public ::testing::Test {
 protected:
  // Looks the Qt widget up among the parent's children on each call, as the tests reach it only
  // this way; the result is null when there is none.
  QComboBox* Widget() const { return parent.findChild<QComboBox*>(); }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < Widget()->count(); ++i) items.append(Widget()->itemText(i));
    return items;
  }

  QWidget parent;
  std::unique_ptr<QtComboBox> box = std::make_unique<QtComboBox>(parent);
};

TEST_F(QtComboBoxTest, IsAnEditableBoxOfFifteenLinesAt150By25) {
  QComboBox* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isEditable());
  EXPECT_EQ(widget->maxVisibleItems(), 15);
  EXPECT_EQ(widget->geometry(), QRect(0, 0, 150, 25));
  // Asks whether the box would show if its parent did, which works although the parent is never
  // shown.
  EXPECT_TRUE(widget->isVisibleTo(&parent));
}

TEST_F(QtComboBoxTest, LeftTopAndWidthChangeOnlyThemselves) {
  box->SetLeft(30);
  box->SetTop(40);
  box->SetWidth(200);
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, 200, 25));
}

TEST_F(QtComboBoxTest, TextIsWindows1252) {
  // Byte EB is the letter ë in Windows-1252. The edit holds it as Unicode, and Text() has to turn
  // it back into the same single byte.
  box->SetText("Zo\xEB");
  EXPECT_EQ(Widget()->lineEdit()->text(), QString::fromUtf8("Zoë"));
  EXPECT_EQ(box->Text(), "Zo\xEB");
}

TEST_F(QtComboBoxTest, ItemsReplaceTheListAndLeaveTheEditText) {
  box->SetItems({"Zoe", "Bj\xF6rn"});
  EXPECT_EQ(Items(), QStringList({"Zoe", QString::fromUtf8("Björn")}));
  EXPECT_EQ(box->Text(), "") << "the first item must not become the edit text";
  // A QComboBox makes the first item added to an empty list the current one, which would put "Zoe"
  // into the edit; index -1 shows that no item is selected.
  EXPECT_EQ(Widget()->currentIndex(), -1);
  box->SetText("anna");
  box->SetItems({"Bert"});
  EXPECT_EQ(Items(), QStringList({"Bert"}));
  EXPECT_EQ(box->Text(), "anna");
  // An empty list clears the items but not the typed text.
  box->SetItems({});
  EXPECT_EQ(Widget()->count(), 0);
  EXPECT_EQ(box->Text(), "anna");
}

// An editable QComboBox by default adds the typed text to its list on Enter, so the item count is
// checked after each press. Two callback states, two targets and two keys make eight presses, four
// of which call the callback.
TEST_F(QtComboBoxTest, EnterKeyOnlyCallsTheCallbackWhereverItIsSent) {
  int calls = 0;
  for (bool callback : {false, true}) {
    // An empty function stands for no callback; Enter must then do nothing at all.
    box->SetOnEnter(callback ? [&] { ++calls; } : std::function<void()>());
    for (QWidget* target : {static_cast<QWidget*>(Widget()), static_cast<QWidget*>(Widget()->lineEdit())}) {
      for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(testing::Message() << "callback " << callback << ", to " << target->metaObject()->className()
                                        << ", key " << key);
        box->SetText("anna");
        // Comparing with the count before each press catches a key handled twice, once by the edit
        // and once by the box.
        const int before = calls;
        QTest::keyClick(target, key);
        EXPECT_EQ(box->Text(), "anna");
        EXPECT_EQ(Widget()->count(), 0) << "Enter added the text as an item";
        EXPECT_EQ(calls, before + (callback ? 1 : 0));
      }
    }
  }
}

TEST_F(QtComboBoxTest, OtherKeysReachTheEdit) {
  int calls = 0;
  box->SetOnEnter([&] { ++calls; });
  box->SetText("ann");
  // The text goes from "ann" to "anna", back to "ann" with Backspace, and then to "anne".
  QTest::keyClick(Widget(), 'a');
  QTest::keyClick(Widget()->lineEdit(), Qt::Key_Backspace);
  QTest::keyClick(Widget()->lineEdit(), 'e');
  EXPECT_EQ(box->Text(), "anne");
  EXPECT_EQ(calls, 0);
}

TEST_F(QtComboBoxTest, FocusGoesToTheBoxUnlessItIsHidden) {
  box->Focus();
  EXPECT_EQ(parent.focusWidget(), Widget());
  Widget()->hide();
  // A hidden control is refused with an exception, not passed over in silence.
  EXPECT_THROW(box->Focus(), EFocusError);
}

TEST_F(QtComboBoxTest, DestroyedByItsOwnEnterCallbackItVanishesAtOnceAndIsFreedLater) {
  // QPointer turns null when the widget is deleted, so the test can tell a hidden widget from a
  // freed one.
  QPointer<QComboBox> widget = Widget();
  // The box is destroyed while its key handling is still on the call stack, so the widget has to
  // survive until that has returned.
  box->SetOnEnter([&] { box.reset(); });
  QTest::keyClick(widget, Qt::Key_Return);
  EXPECT_EQ(box, nullptr);
  ASSERT_FALSE(widget.isNull());
  EXPECT_FALSE(widget->isVisibleTo(&parent));
  QTest::keyClick(widget, Qt::Key_Return);  // nothing left to call
  // Deferred deletions wait for the event loop, which does not run here, so they are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(QtComboBoxTest, OutlivingItsParentItLeavesTheWidgetThatWentWithIt) {
  auto window = std::make_unique<QWidget>();
  // A window of its own is needed because the fixture's parent lives until the test is over.
  auto onWindow = std::make_unique<QtComboBox>(*window);
  QPointer<QComboBox> widget = window->findChild<QComboBox*>();
  // Deleting the window deletes its child widgets, so the box is left without a widget before its
  // own destructor runs.
  window.reset();
  ASSERT_TRUE(widget.isNull());
  // Under the sanitizers, a touch of the freed widget fails here.
  onWindow.reset();
}

}  // namespace
}  // namespace plat
