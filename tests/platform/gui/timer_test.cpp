/*
 * Checks the timer, the factory that lets tests replace it, and the application-wide screen
 * cursor. The real timer is driven by Qt's event loop, so ticks arrive only while qWait or
 * qWaitFor runs. The replaced timer never ticks by itself; the test calls the captured callback
 * directly.
 */
#include "platform/gui/timer.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/gui/screen_cursor.h"

namespace plat {
namespace {

TEST(Timer, FiresEveryIntervalOnlyWhileEnabled) {
  int ticks = 0;
  std::unique_ptr<Timer> timer = NewTimer([&] { ++ticks; });
  EXPECT_FALSE(timer->Enabled());
  timer->SetInterval(5);
  EXPECT_EQ(timer->Interval(), 5);
  // Six intervals pass here, enough for a timer that wrongly started on SetInterval to show
  // itself.
  QTest::qWait(30);
  EXPECT_EQ(ticks, 0) << "a disabled timer fired";
  timer->SetEnabled(true);
  // Waits for a count with a generous limit instead of a fixed time, so a slow machine does not
  // fail the test.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
  timer->SetEnabled(false);
  const int stoppedAt = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stoppedAt);
}

TEST(Timer, TestsCanPutTheirOwnTimersInPlace) {
  struct ManualTimer final : Timer {
    void SetInterval(int ms) override { interval = ms; }
    int Interval() const override { return interval; }
    void SetEnabled(bool on) override { enabled = on; }
    bool Enabled() const override { return enabled; }
    int interval = 0;
    bool enabled = false;
  };
  std::function<void()> captured;
  SetTimerFactoryForTesting([&](std::function<void()> onTick) {
    captured = std::move(onTick);
    return std::make_unique<ManualTimer>();
  });
  int ticks = 0;
  std::unique_ptr<Timer> timer = NewTimer([&] { ++ticks; });
  // Put back before the assertions, since a failing ASSERT returns at once and would leave the
  // factory, with its reference to a local, in place for later tests.
  SetTimerFactoryForTesting(nullptr);
  ASSERT_NE(dynamic_cast<ManualTimer*>(timer.get()), nullptr);
  captured();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(dynamic_cast<ManualTimer*>(NewTimer([] {}).get()), nullptr) << "the factory was not given back";
}

TEST(ScreenCursor, OneValueThatTheApplicationShows) {
  ASSERT_EQ(ScreenCursor(), CursorShape::Default);
  SetScreenCursor(CursorShape::HourGlass);
  EXPECT_EQ(ScreenCursor(), CursorShape::HourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack; a second push here would leave one behind after the
  // single return to Default.
  SetScreenCursor(CursorShape::HourGlass);
  SetScreenCursor(CursorShape::Default);
  EXPECT_EQ(ScreenCursor(), CursorShape::Default);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "setting the hourglass twice needs one restore";
}

}  // namespace
}  // namespace plat
