#pragma once

// The wall clock in local time, for the date and time columns of logs and time stamps.
// Durations come from the monotonic tick count (clock.h), never from these values.

#include <cstdint>
#include <functional>

namespace plat {

struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

LocalDateTime LocalNow();

// The local time of a moment given in seconds since 1970-01-01 UTC.
LocalDateTime LocalTimeOf(int64_t unixSeconds);

// Replaces the wall clock for tests; an empty function restores it.
void SetLocalNowOverride(std::function<LocalDateTime()> source);

}  // namespace plat
