#include "platform/clock/local_time.h"

#include <time.h>

namespace plat {
namespace {

std::function<LocalDateTime()>& Override() {
  static std::function<LocalDateTime()> source;
  return source;
}

LocalDateTime FromTm(const struct tm& parts, int millisecond) {
  // struct tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min,         parts.tm_sec,     millisecond};
}

}  // namespace

LocalDateTime LocalNow() {
  if (Override()) return Override()();
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct tm parts {};
  ::localtime_r(&now.tv_sec, &parts);
  // Division drops the rest, so 999999999 ns gives 999, not 1000.
  return FromTm(parts, static_cast<int>(now.tv_nsec / 1000000));
}

LocalDateTime LocalTimeOf(int64_t unixSeconds) {
  time_t seconds = static_cast<time_t>(unixSeconds);
  struct tm parts {};
  ::localtime_r(&seconds, &parts);
  return FromTm(parts, 0);
}

void SetLocalNowOverride(std::function<LocalDateTime()> source) { Override() = std::move(source); }

}  // namespace plat
