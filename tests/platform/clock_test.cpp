/*
 * Checks the millisecond counter against real sleeps, then against a replacement function that
 * makes the 32-bit wrap repeatable.
 */
#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace plat {
namespace {

TEST(TickCount, AdvancesInMilliseconds) {
  uint32_t before = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  uint32_t elapsed = TickCount() - before;  // unsigned: correct across the wrap
  EXPECT_GE(elapsed, 20u);
  EXPECT_LT(elapsed, 60000u);
}

TEST(TickCount, OverrideReplacesTheClockUntilCleared) {
  uint32_t now = 0xFFFFFFF0u;
  // The lambda refers to the local variable, so the override must be cleared before this test
  // returns. 0xFFFFFFF0 + 0x20 wraps to 0x10.
  SetTickCountOverride([&now] { return now; });
  EXPECT_EQ(TickCount(), 0xFFFFFFF0u);
  now += 0x20;
  EXPECT_EQ(TickCount(), 0x10u);
  SetTickCountOverride(nullptr);
  uint32_t real = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_NE(TickCount(), real);
}

}  // namespace
}  // namespace plat
