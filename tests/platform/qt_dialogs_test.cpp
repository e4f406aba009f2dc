/*
 * Drives the Qt message, Yes/No, choice and status boxes without a user. A modal call returns only
 * when its box closes, so WhenModalBoxShows must be armed before it: its timer fires inside the
 * box's own event loop and runs the test's action on the box. The actions copy what they see into
 * locals, which the test checks after the call returns. Status boxes are not modal, so those tests
 * find them among the top-level widgets.
 */
#include "platform/dialogs/qt_dialogs.h"

#include "platform/dialogs/choice_box_layout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace plat {
namespace {

// Runs the action on the modal box once it is up; the action is to close it. A box that does
// not come up within five seconds, or that the action leaves up, fails the test (and is closed,
// so that the test ends).
void WhenModalBoxShows(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  const QDeadlineTimer deadline(5000);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, action] {
    QWidget* box = QApplication::activeModalWidget();
    if (box != nullptr) {
      // Stopped before the action, which may run events itself, so that the action is run once;
      // deleteLater is needed as the timer is still emitting its signal.
      timer->stop();
      timer->deleteLater();
      action(box);
      auto* dialog = qobject_cast<QDialog*>(box);
      if (dialog != nullptr && dialog->isVisible()) {
        // Reached also when an ASSERT in the action fails, since that leaves the action but not
        // the test; without done the modal call would not return.
        ADD_FAILURE() << "the box is still up";
        dialog->done(0);
      }
    } else if (deadline.hasExpired()) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal box came up";
    }
  });
  timer->start(10);
}

class QtDialogsTest : public ::testing::Test {
 protected:
  // ShowMessageBox takes no caption, so its box is expected to show this name as the title.
  void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Kolt")); }
  QtDialogs dialogs_;
};

TEST_F(QtDialogsTest, MessageBoxHasOneOkButtonTheTitleAndThePlainText) {
  QString title, text;
  // The locals start with values other than the expected ones, so an action that did not run shows
  // up.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
  Qt::TextFormat format = Qt::AutoText;
  WhenModalBoxShows([&](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    format = box->textFormat();
    buttonCount = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  // CR LF must come out as LF and the byte E9 as U+00E9. The angle brackets stay literal because
  // the format is plain text, not guessed from the content.
  dialogs_.ShowMessageBox(BoxKind::Error, "Execution error.\r\n\r\n   File = \"<x>\"\xE9");
  EXPECT_EQ(title, QStringLiteral("Kolt"));
  EXPECT_EQ(text, QString::fromUtf8("Execution error.\n\n   File = \"<x>\"\u00E9"));
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(buttonCount, 1);
}

class QtDialogsYesNoTest : public QtDialogsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QtDialogsYesNoTest, AnswerIsTheButtonPressed) {
  const bool pressYes = GetParam();
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenModalBoxShows([&](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    ASSERT_EQ(box->buttons().size(), 2);
    box->button(pressYes ? QMessageBox::Yes : QMessageBox::No)->click();
  });
  EXPECT_EQ(dialogs_.AskYesNo(BoxKind::Confirmation, "Are you sure you want to cancel the download?"), pressYes);
  EXPECT_EQ(icon, QMessageBox::Question);
}

INSTANTIATE_TEST_SUITE_P(QtDialogs, QtDialogsYesNoTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

TEST_F(QtDialogsTest, ChoiceBoxHasOneButtonPerCaptionAndReturnsTenPlusItsNumber) {
  QStringList captions;
  QString title, message;
  bool firstFocused = false;
  WhenModalBoxShows([&](QWidget* box) {
    title = box->windowTitle();
    message = box->findChild<QLabel*>()->text();
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) captions << button->text();
    firstFocused = !buttons.isEmpty() && box->focusWidget() == buttons.first();
    ASSERT_EQ(buttons.size(), 3);
    buttons[1]->click();
  });
  // The bars at both ends add no empty button, so three remain; the action clicks the second,
  // which gives 10 + 2 = 12.
  const int result = dialogs_.ShowChoiceBox("Install from where?", "Confirmation", BoxPosition::ScreenCenter,
                                            "|&Automatic|&Manual|Cancel|");
  EXPECT_EQ(result, 12);
  EXPECT_EQ(captions, (QStringList{"&Automatic", "&Manual", "Cancel"}));
  EXPECT_EQ(title, QStringLiteral("Confirmation"));
  EXPECT_EQ(message, QStringLiteral("Install from where?"));
  EXPECT_TRUE(firstFocused);
}

class QtChoiceBoxGeometryTest : public QtDialogsTest, public ::testing::WithParamInterface<int> {};

TEST_P(QtChoiceBoxGeometryTest, ControlsSitWhereTheLayoutPutsThem) {
  const int count = GetParam();
  std::string buttons;
  for (int i = 1; i <= count; ++i) buttons += "B" + std::to_string(i) + "|";
  QList<QRect> placed;
  QRect labelRect, bevelRect;
  QSize client;
  WhenModalBoxShows([&](QWidget* box) {
    for (QPushButton* button : box->findChildren<QPushButton*>()) placed << button->geometry();
    labelRect = box->findChild<QLabel*>()->geometry();
    // QLabel derives from QFrame, so this finds the bevel only if no label comes before it among
    // the direct children.
    bevelRect = box->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly)->geometry();
    client = box->size();
    box->findChildren<QPushButton*>().last()->click();
  });
  EXPECT_EQ(dialogs_.ShowChoiceBox("Which install method to use?", "c", BoxPosition::ScreenCenter, buttons),
            10 + count);
  // The label's size depends on the font, so the measured size goes into the layout, and the
  // positions it computes are compared with the real ones.
  const BoxLayout layout = LayoutChoiceBox(count, BoxSize{labelRect.width(), labelRect.height()});
  ASSERT_EQ(placed.size(), count);
  for (int i = 0; i < count; ++i) {
    const BoxRect& expected = layout.buttons[static_cast<size_t>(i)];
    EXPECT_EQ(placed[i], QRect(expected.left, expected.top, expected.width, expected.height)) << "button " << i;
  }
  EXPECT_EQ(labelRect.topLeft(), QPoint(layout.label.left, layout.label.top));
  EXPECT_EQ(client, QSize(layout.client.width, layout.client.height));
  EXPECT_EQ(bevelRect, QRect(3, 3, client.width() - 6, client.height() - 6));
}

INSTANTIATE_TEST_SUITE_P(QtDialogs, QtChoiceBoxGeometryTest, ::testing::Values(1, 2, 3, 4, 7, 10),
                         [](const auto& info) { return std::to_string(info.param) + "Buttons"; });

TEST_F(QtDialogsTest, ChoiceBoxRefusesToBeClosedFromOutside) {
  bool stillUp = false;
  WhenModalBoxShows([&](QWidget* box) {
    // Stands for a close request from the window system; the box must stay up until a button is
    // clicked, here the first, for 11.
    box->close();
    stillUp = box->isVisible();
    box->findChildren<QPushButton*>().first()->click();
  });
  EXPECT_EQ(dialogs_.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, "&Directories|&Files"), 11);
  EXPECT_TRUE(stillUp);
}

TEST_F(QtDialogsTest, ChoiceBoxIgnoresEscape) {
  int buttonsLeft = 0;
  WhenModalBoxShows([&](QWidget* box) {
    auto* dialog = qobject_cast<QDialog*>(box);
    ASSERT_NE(dialog, nullptr);
    // reject is what QDialog runs on Escape. buttonsLeft is 1 for a box still up and 0 for a
    // closed one, not a count of buttons.
    dialog->reject();
    buttonsLeft = dialog->isVisible() ? 1 : 0;
    box->findChildren<QPushButton*>().first()->click();
  });
  EXPECT_EQ(dialogs_.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, "Only"), 11);
  EXPECT_EQ(buttonsLeft, 1);
}

TEST_F(QtDialogsTest, ChoiceBoxWithoutCaptionsShowsNothing) {
  // No action is armed here: a box that did come up would block the test, so 0 must come back at
  // once.
  EXPECT_EQ(dialogs_.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, ""), 0);
  EXPECT_EQ(dialogs_.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, "|"), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Finds the status box from outside, as a visible dialog that is not modal; null when none is up.
// The caller does not own it, and the pointer dangles once the box is destroyed.
QDialog* VisibleStatusBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible() && !dialog->isModal()) return dialog;
  }
  return nullptr;
}

TEST_F(QtDialogsTest, OneStatusBoxAtATime) {
  EXPECT_FALSE(dialogs_.HideStatusBox());
  ASSERT_TRUE(dialogs_.ShowStatusBox("Installing, please wait...", "Kolt"));
  QDialog* box = VisibleStatusBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Kolt"));
  EXPECT_EQ(box->findChild<QLabel*>()->text(), QStringLiteral("Installing, please wait..."));
  const QRect label = box->findChild<QLabel*>()->geometry();
  // A margin of 20 pixels on each side makes the box 40 larger than its label both ways.
  EXPECT_EQ(label.topLeft(), QPoint(20, 20));
  EXPECT_EQ(box->size(), QSize(label.width() + 40, label.height() + 40));
  EXPECT_FALSE(dialogs_.ShowStatusBox("second", "Kolt"));
  EXPECT_EQ(box->findChild<QLabel*>()->text(), QStringLiteral("Installing, please wait..."));
  EXPECT_TRUE(dialogs_.HideStatusBox());
  EXPECT_EQ(VisibleStatusBox(), nullptr);
  EXPECT_FALSE(dialogs_.HideStatusBox());
}

TEST_F(QtDialogsTest, StatusBoxOverAWindowTakesItsTitleAndSurvivesItsClosing) {
  auto* window = new QWidget;
  window->setWindowTitle(QStringLiteral("Course window"));
  window->show();
  window->activateWindow();
  // The box takes its title from the active window, and activation arrives asynchronously.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ASSERT_TRUE(dialogs_.ShowStatusBox("Extracting...", ""));
  QDialog* box = VisibleStatusBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Course window"));
  delete window;  // takes the box along
  // The box is gone with its parent, yet it still counts as shown: another is refused until
  // HideStatusBox has been called, which must cope with the deleted box and return true.
  EXPECT_FALSE(dialogs_.ShowStatusBox("again", ""));
  EXPECT_TRUE(dialogs_.HideStatusBox());
  EXPECT_TRUE(dialogs_.ShowStatusBox("new", "c"));
  EXPECT_TRUE(dialogs_.HideStatusBox());
}

}  // namespace
}  // namespace plat
