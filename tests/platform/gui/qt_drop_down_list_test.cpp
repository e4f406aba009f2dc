// The drop-down list on Qt: pick-only, its items and selection, font and colours, the callbacks
// of a pick, of the opening and of key releases, focus, and its end inside its own callback.

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/qt_color.h"
#include "platform/gui/control_focus.h"
#include "platform/gui/qt_drop_down_list.h"

namespace plat {
namespace {

class QtDropDownListTest : public ::testing::Test {
 protected:
  QComboBox* Widget() const { return parent.findChild<QComboBox*>(); }

  QWidget parent;
  std::unique_ptr<QtDropDownList> list = std::make_unique<QtDropDownList>(parent);
};

TEST_F(QtDropDownListTest, OffersItsItemsToPickOnly) {
  QComboBox* widget = Widget();
  ASSERT_NE(widget, nullptr);
  EXPECT_FALSE(widget->isEditable());
  EXPECT_EQ(widget->pos(), QPoint(0, 0));
  EXPECT_TRUE(widget->isVisibleTo(&parent));
  list->SetItems({"", "gr\xFCn", "rot"});
  ASSERT_EQ(widget->count(), 3);
  EXPECT_EQ(widget->itemText(1), QString::fromUtf8("grün"));
  EXPECT_EQ(list->Selected(), -1);
  list->Select(2);
  EXPECT_EQ(list->Selected(), 2);
  list->Select(3);
  EXPECT_EQ(list->Selected(), -1);
  list->SetVisibleItems(20);
  EXPECT_EQ(widget->maxVisibleItems(), 20);
}

TEST_F(QtDropDownListTest, PlaceWidthFontAndColours) {
  list->SetPos(30, 40);
  list->SetWidth(90);
  list->SetFont(Font{"Arial", 10, kFontBold, kBlue});
  const QFontInfo info(Widget()->font());
  EXPECT_EQ(info.family(), "Liberation Sans");
  EXPECT_TRUE(info.bold());
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, 90, Widget()->sizeHint().height())) << "the height follows the font";
  EXPECT_EQ(list->Width(), 90);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::ButtonText)), kBlue);
  list->SetFontColor(kRed);
  list->SetBackgroundColor(kGreen);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::ButtonText)), kRed);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Text)), kRed);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Button)), kGreen);
  EXPECT_EQ(FromQColor(Widget()->palette().color(QPalette::Base)), kGreen);
  EXPECT_EQ(list->BackgroundColor(), kGreen);
}

TEST_F(QtDropDownListTest, ReportsTheLearnersPicksAndTheOpeningButNotSelect) {
  int picks = 0, openings = 0;
  list->SetOnSelect([&] { ++picks; });
  list->SetOnDropDown([&] { ++openings; });
  list->SetItems({"", "a", "b"});
  list->Select(0);
  EXPECT_EQ(picks, 0);
  QTest::keyClick(Widget(), Qt::Key_Down);
  EXPECT_EQ(list->Selected(), 1);
  EXPECT_EQ(picks, 1);
  Widget()->showPopup();
  EXPECT_EQ(openings, 1);
  Widget()->hidePopup();
}

TEST_F(QtDropDownListTest, ReportsKeyReleases) {
  std::vector<int32_t> keys;
  list->SetOnKeyUp([&](int32_t key, const ShiftState&) { keys.push_back(key); });
  QTest::keyRelease(Widget(), Qt::Key_Return);
  QTest::keyRelease(Widget(), Qt::Key_Escape);
  EXPECT_EQ(keys, (std::vector<int32_t>{13, 27}));
}

TEST_F(QtDropDownListTest, FocusGoesToTheListUnlessItIsDisabled) {
  list->Focus();
  EXPECT_EQ(parent.focusWidget(), Widget());
  EXPECT_TRUE(list->Focused());
  Widget()->setEnabled(false);
  EXPECT_THROW(list->Focus(), EFocusError);
}

TEST_F(QtDropDownListTest, DestroyedByItsOwnCallbackItVanishesAtOnceAndIsFreedLater) {
  QPointer<QComboBox> widget = Widget();
  list->SetItems({"", "a"});
  list->SetOnSelect([&] { list.reset(); });
  QTest::keyClick(widget, Qt::Key_Down);
  EXPECT_EQ(list, nullptr);
  ASSERT_FALSE(widget.isNull());
  EXPECT_FALSE(widget->isVisibleTo(&parent));
  QTest::keyClick(widget, Qt::Key_Up);  // nothing left to call
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

}  // namespace
}  // namespace plat
