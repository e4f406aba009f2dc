/*
 * Turns fixed moments into local calendar fields under two time zones and swaps the clock behind
 * LocalNow for a fixed one, which stays in force until an empty function replaces it.
 */
#include "platform/clock/local_time.h"

#include <gtest/gtest.h>
#include <time.h>

#include "support/scoped_environment.h"

namespace plat {
namespace {

using vexa_test::ScopedEnvironment;

void ExpectDateTime(const LocalDateTime& t, int year, int month, int day, int hour, int minute,
                    int second) {
  EXPECT_EQ(t.year, year);
  EXPECT_EQ(t.month, month);
  EXPECT_EQ(t.day, day);
  EXPECT_EQ(t.hour, hour);
  EXPECT_EQ(t.minute, minute);
  EXPECT_EQ(t.second, second);
}

TEST(LocalTime, MomentsTakeTheLocalZone) {
  constexpr int64_t kMoment = 365 * 86400 + 3661;  // 1971-01-01 01:01:01 UTC
  {
    ScopedEnvironment zone("TZ", "UTC");
    ::tzset();
    ExpectDateTime(LocalTimeOf(kMoment), 1971, 1, 1, 1, 1, 1);
  }
  {
    // A POSIX zone string counts hours west of UTC, so XYZ-3 lies three hours east: 01:01:01
    // becomes 04:01:01.
    ScopedEnvironment zone("TZ", "XYZ-3");
    ::tzset();
    ExpectDateTime(LocalTimeOf(kMoment), 1971, 1, 1, 4, 1, 1);
  }
  ::tzset();
}

TEST(LocalTime, OverrideReplacesTheClockUntilCleared) {
  SetLocalNowOverride([] { return LocalDateTime{2004, 12, 17, 9, 5, 3, 7}; });
  LocalDateTime fixed = LocalNow();
  // Clearing comes before the second LocalNow, which must read the system clock again.
  SetLocalNowOverride({});
  ExpectDateTime(fixed, 2004, 12, 17, 9, 5, 3);
  EXPECT_EQ(fixed.millisecond, 7);
  LocalDateTime real = LocalNow();
  EXPECT_GE(real.year, 2024);
  EXPECT_LT(real.millisecond, 1000);
}

}  // namespace
}  // namespace plat
