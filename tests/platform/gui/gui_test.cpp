/*
 * Exercises posted messages, the message pump, the input lock and the translation of Qt modifiers
 * to a shift state. Posted messages travel as Qt events: a registered number serves as the event
 * type, PostMessage queues the event, and a pump run delivers it to the Receiver, which may post
 * again from its handler. The lock tests send synthetic clicks and keys to counting widgets and
 * compare the counts. A pump installed for the free ProcessMessages is taken out again before it
 * goes out of scope.
 */
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/posted_message.h"
#include "platform/gui/qt_input_lock.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/gui/qt_shift_state.h"

namespace plat {
namespace {

struct Received {
  int message;
  uint32_t wParam;
  int32_t lParam;
};

// Records the posted messages it receives; a message with LParam n > 0 posts the next one (n - 1),
// as a handler that posts a transition while it runs.
class Receiver final : public QObject {
 public:
  // The number given here must come from RegisterPostedMessage, since event() compares it with the
  // event type.
  explicit Receiver(int message) : message_(message) {}
  std::vector<Received> received;

 protected:
  bool event(QEvent* event) override {
    // Everything else Qt sends goes to the base class; the type check is also what makes the cast
    // below valid.
    if (event->type() != message_) return QObject::event(event);
    auto* posted = static_cast<PostedMessageEvent*>(event);
    received.push_back({posted->Message(), posted->WParam(), posted->LParam()});
    // Posting from inside the handler puts the next message in the queue while the pump is still
    // draining it. A start value of n gives n + 1 messages in all, the last with LParam 0.
    if (posted->LParam() > 0) PostMessage(this, message_, posted->WParam(), posted->LParam() - 1);
    return true;
  }

 private:
  int message_;
};

TEST(PostedMessage, SameNameGivesSameNumberWithoutRegardToCase) {
  int transition = RegisterPostedMessage("TEST/WM_TRANSITION");
  EXPECT_EQ(RegisterPostedMessage("test/wm_transition"), transition);
  EXPECT_NE(RegisterPostedMessage("TEST/WM_CALL"), transition);
  // Types below QEvent::User are reserved for Qt, so a lower number could be mistaken for one of
  // its own events.
  EXPECT_GE(transition, QEvent::User);
}

TEST(PostedMessage, IsQueuedUntilMessagesAreProcessed) {
  QtMessagePump pump;
  Receiver receiver(RegisterPostedMessage("TEST/QUEUED"));
  // The values have the top bit set and a negative sign, so a narrowing or a wrong sign conversion
  // on the way would show.
  PostMessage(&receiver, RegisterPostedMessage("TEST/QUEUED"), 0x80000001u, -7);
  EXPECT_TRUE(receiver.received.empty());
  pump.ProcessMessages();
  ASSERT_EQ(receiver.received.size(), 1u);
  EXPECT_EQ(receiver.received[0].wParam, 0x80000001u);
  EXPECT_EQ(receiver.received[0].lParam, -7);
}

TEST(MessagePump, RunsMessagesPostedWhileItRuns) {
  QtMessagePump pump;
  // The free ProcessMessages below works through the installed pump, which lives on this stack and
  // so has to be removed before the test returns.
  InstallMessagePump(&pump);
  int message = RegisterPostedMessage("TEST/CHAIN");
  Receiver receiver(message);
  bool timerRan = false;
  PostMessage(&receiver, message, 1, 20);
  // A zero timer is not a posted message; it shows that one ProcessMessages call also runs timers
  // that are due.
  QTimer::singleShot(0, [&] { timerRan = true; });
  ProcessMessages();
  InstallMessagePump(nullptr);
  // LParam runs from 20 down to 0, which makes 21 messages from a single call.
  EXPECT_EQ(receiver.received.size(), 21u);
  EXPECT_EQ(receiver.received.back().lParam, 0);
  EXPECT_TRUE(timerRan);
}

TEST(MessagePump, NestedCallsFromAHandlerFinishTheQueue) {
  QtMessagePump pump;
  int message = RegisterPostedMessage("TEST/NESTED");
  Receiver receiver(message);
  bool nestedRan = false;
  // The timer callback runs inside the outer ProcessMessages, so the call in it is a nested one.
  // It has to deliver LParam 3, 2, 1 and 0 before it returns.
  QTimer::singleShot(0, [&] {
    PostMessage(&receiver, message, 2, 3);
    pump.ProcessMessages();
    // Counted inside the callback, since afterwards the outer run could have delivered what the
    // nested one left behind.
    nestedRan = receiver.received.size() == 4;
  });
  pump.ProcessMessages();
  EXPECT_TRUE(nestedRan);
  EXPECT_EQ(receiver.received.size(), 4u);
}

// Counts presses and keys. The handlers leave the event accepted, so input to a child is not
// passed on to its parent and counted twice.
class InputCounter final : public QWidget {
 public:
  using QWidget::QWidget;
  int presses = 0;
  int keys = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// The lock is built on mainWindow; child lies inside that window's tree and otherWindow outside
// it. Members are destroyed in reverse order, so the lock goes before the window it refers to.
class InputLockTest : public ::testing::Test {
 protected:
  InputCounter mainWindow;
  // Owned by mainWindow through the Qt parent link, so it is not deleted here.
  InputCounter* child = new InputCounter(&mainWindow);
  InputCounter otherWindow;
  QtInputLock lock{&mainWindow};

  void ClickAndType(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::keyClick(widget, Qt::Key_A);
  }
};

TEST_F(InputLockTest, DropsInputToTheMainWindowTreeOnlyWhileLocked) {
  lock.Lock();
  EXPECT_TRUE(lock.IsLocked());
  ClickAndType(&mainWindow);
  ClickAndType(child);
  ClickAndType(&otherWindow);
  // A sum of zero means that neither the window nor its child saw a click or a key.
  EXPECT_EQ(mainWindow.presses + mainWindow.keys + child->presses + child->keys, 0);
  EXPECT_EQ(otherWindow.presses, 1);
  EXPECT_EQ(otherWindow.keys, 1);

  lock.Unlock();
  // The counts of 1 below also show that input dropped during the lock is not delivered late.
  ClickAndType(child);
  EXPECT_EQ(child->presses, 1);
  EXPECT_EQ(child->keys, 1);
  EXPECT_TRUE(child->isEnabled());
}

TEST_F(InputLockTest, UninstallsItselfWhenDestroyed) {
  // A raw pointer lets the test choose the moment of destruction; the destructor has to clear the
  // installed lock, or CurrentInputLock would return a dangling pointer.
  auto* second = new QtInputLock(&mainWindow);
  InstallInputLock(second);
  EXPECT_EQ(CurrentInputLock(), second);
  delete second;
  EXPECT_EQ(CurrentInputLock(), nullptr);
}

TEST(ShiftState, FromQtModifiersAndButtons) {
  // The keypad modifier has no counterpart among the checked fields and must not disturb them; the
  // same goes for Meta and the back button below.
  ShiftState state = ToShiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier,
                                  Qt::LeftButton | Qt::MiddleButton, true);
  EXPECT_TRUE(state.shift && state.ctrl && state.left && state.middle && state.doubleClick);
  EXPECT_FALSE(state.alt || state.right);

  state = ToShiftState(Qt::AltModifier | Qt::MetaModifier, Qt::RightButton | Qt::BackButton, false);
  EXPECT_TRUE(state.alt && state.right);
  EXPECT_FALSE(state.shift || state.ctrl || state.left || state.middle || state.doubleClick);
}

}  // namespace
}  // namespace plat
