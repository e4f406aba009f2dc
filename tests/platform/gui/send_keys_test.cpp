/*
 * Checks that SendKeys turns a key sequence into typing in the focused widget, either at once or
 * with the next run of the message pump. The fixture installs the pump and focuses an edit, and
 * each test waits for its window to become active before it sends.
 */
#include "platform/keys/send_keys.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/qt_message_pump.h"

namespace plat {
namespace {

class SendKeysTest : public ::testing::Test {
 protected:
  SendKeysTest() {
    InstallMessagePump(&pump_);
    edit_.show();
    edit_.activateWindow();
    edit_.setFocus();
  }
  ~SendKeysTest() override { InstallMessagePump(nullptr); }

  QtMessagePump pump_;
  QLineEdit edit_;
};

TEST_F(SendKeysTest, TypesIntoTheFocusedWidgetAndWaitsWhenAsked) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit_));
  QSignalSpy returns(&edit_, &QLineEdit::returnPressed);
  // "hallo" loses two letters to {BS} and becomes "hal"; "a W\xF6rld" completes it, and ~ presses
  // Enter, hence the one returnPressed.
  SendKeys("hallo{BS}{BS}a W\xF6rld~", true);
  EXPECT_EQ(edit_.text(), QString::fromUtf8("hala W\u00F6rld"));
  EXPECT_EQ(returns.count(), 1);
}

TEST_F(SendKeysTest, WithoutWaitingTheKeysArriveWithTheNextMessages) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit_));
  // {HOME} moves the caret before "ab", so x lands in front.
  SendKeys("ab{HOME}x", false);
  EXPECT_EQ(edit_.text(), QString());
  ProcessMessages();
  EXPECT_EQ(edit_.text(), QStringLiteral("xab"));
}

TEST_F(SendKeysTest, BrokenSequenceSendsNothing) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit_));
  // The brace is never closed; the valid "ab" before it must not be typed either.
  EXPECT_THROW(SendKeys("ab{", true), ESendKeysError);
  ProcessMessages();
  EXPECT_EQ(edit_.text(), QString());
}

}  // namespace
}  // namespace plat
