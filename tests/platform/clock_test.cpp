#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/fake_ticks.h"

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

TEST(Sleep, WaitsAtLeastTheMillisecondsAsked) {
  const auto start = std::chrono::steady_clock::now();
  Sleep(15);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

TEST(Sleep, FakeTicksTakeTheSleepAtOnceAndAdvanceTheTickCount) {
  std::vector<uint32_t> ticksSeen;
  const auto start = std::chrono::steady_clock::now();
  {
    vexa_test::FakeTicks ticks(0xFFFFFF00u, [&](uint32_t) { ticksSeen.push_back(TickCount()); });
    Sleep(250);
    Sleep(20000);
    EXPECT_EQ(ticks.Sleeps(), (std::vector<uint32_t>{250, 20000}));
    EXPECT_EQ(TickCount(), 0xFFFFFF00u + 250u + 20000u);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(ticksSeen, (std::vector<uint32_t>{0xFFFFFF00u + 250u, 0xFFFFFF00u + 250u + 20000u}));
  // Out of scope the real clock and sleep are back.
  const uint32_t real = TickCount();
  Sleep(3);
  EXPECT_NE(TickCount(), real);
}

}  // namespace
}  // namespace plat
