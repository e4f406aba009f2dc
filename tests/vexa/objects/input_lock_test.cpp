#include "vexa/objects/framework/input_lock.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "ka/assertion.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/posted_message.h"
#include "platform/gui/qt_input_lock.h"
#include "platform/gui/qt_message_pump.h"
#include "vexa/vm/bytecode_guard.h"
#include "support/recording_dialogs.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx {
namespace {

TEST(InputLockWithoutMainWindow, IsAnAssertionFailureInTheScriptObjectsUnit) {
  // Both calls are expected to fail because no lock is installed, so a lock left behind by another
  // test has to stop this one here.
  ASSERT_EQ(plat::CurrentInputLock(), nullptr);
  for (auto call : {&LockInput, &UnlockInput}) {
    try {
      call();
      ADD_FAILURE() << "no assertion failure";
    } catch (const ka::EAssertionFailure& failure) {
      EXPECT_TRUE(failure.Message().starts_with("Assertion failure (VxObjs, line ")) << failure.Message();
    }
  }
}

class ClickCounter final : public QWidget {
 public:
  int clicks = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// Records, for every posted message it receives, whether the input was locked at that moment; a
// message with LParam n > 0 posts another with n - 1 while it runs, like a transition that asks
// for the next one.
class LockProbe final : public QObject {
 public:
  explicit LockProbe(int message) : message_(message) {}
  std::vector<bool> lockedWhenRun;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != message_) return QObject::event(event);
    lockedWhenRun.push_back(plat::CurrentInputLock()->IsLocked());
    // The cast relies on the type check above: events of other types have already gone to QObject.
    auto* posted = static_cast<plat::PostedMessageEvent*>(event);
    // An LParam of 2 posts 1, which posts 0, which posts nothing, so one message from the test
    // gives three entries.
    if (posted->LParam() > 0) plat::PostMessage(this, message_, 0, posted->LParam() - 1);
    return true;
  }

 private:
  int message_;
};

class InputLockTest : public ::testing::Test {
 protected:
  InputLockTest() {
    plat::InstallMessagePump(&pump);
    plat::InstallInputLock(&lock);
  }
  // Uninstalls both before the members are destroyed, so the installed pointers never refer to
  // dead objects.
  ~InputLockTest() override {
    plat::InstallInputLock(nullptr);
    plat::InstallMessagePump(nullptr);
  }

  ClickCounter mainWindow;
  plat::QtInputLock lock{&mainWindow};
  plat::QtMessagePump pump;
  int message = plat::RegisterPostedMessage("TEST/LOCK_PROBE");
  LockProbe probe{message};
};

TEST_F(InputLockTest, UnlockRunsPendingMessagesWhileStillLockedThenUnlocks) {
  LockInput();
  EXPECT_TRUE(lock.IsLocked());
  plat::PostMessage(&probe, message, 0, 2);
  QTest::mouseClick(&mainWindow, Qt::LeftButton);
  EXPECT_EQ(mainWindow.clicks, 0);
  EXPECT_TRUE(probe.lockedWhenRun.empty());

  UnlockInput();

  // The reposted messages count too: UnlockInput keeps going until the chain 2, 1, 0 has run, and
  // the lock holds for each of them.
  EXPECT_EQ(probe.lockedWhenRun, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(lock.IsLocked());
  QTest::mouseClick(&mainWindow, Qt::LeftButton);
  EXPECT_EQ(mainWindow.clicks, 1);
}

TEST_F(InputLockTest, FailedRunGivesBackTheLockItTook) {
  TVxStack stack(1024, 4096, 1024);
  TVxProcessor processor(stack);
  plat::InstalledRecordingDialogs boxes;

  EXPECT_FALSE(RunGuarded(processor, [] {
    LockInput();
    throw ka::Exception("failed in the middle of a transition");
  }));
  EXPECT_FALSE(lock.IsLocked());

  // A lock held before the entry belongs to an outer run, which gives it back itself.
  LockInput();
  EXPECT_FALSE(RunGuarded(processor, [] { throw ka::Exception("failed while locked"); }));
  EXPECT_TRUE(lock.IsLocked());
  // One box for each of the two failed runs; the assertion also protects the index below.
  ASSERT_EQ(boxes.MessageBoxes().size(), 2u);
  EXPECT_EQ(boxes.MessageBoxes()[0].second, "failed in the middle of a transition");
}

}  // namespace
}  // namespace vx
