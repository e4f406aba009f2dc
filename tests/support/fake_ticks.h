#pragma once

// The engine's clock for tests, for the length of a scope: the tick count stands still except
// that every sleep (plat::Sleep, the waits of course programs) returns at once and moves it on
// by the milliseconds asked. A test thus takes a sequence of blocking waits in no time and can
// look at what had happened by each of them (the observer runs at each sleep, with its length).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"

namespace vexa_test {

class FakeTicks {
 public:
  explicit FakeTicks(uint32_t start = 0, std::function<void(uint32_t milliseconds)> onSleep = {})
      : now_(start), onSleep_(std::move(onSleep)) {
    plat::SetTickCountOverride([this] { return now_; });
    plat::SetSleepOverride([this](uint32_t milliseconds) {
      now_ += milliseconds;
      sleeps_.push_back(milliseconds);
      if (onSleep_) onSleep_(milliseconds);
    });
  }
  ~FakeTicks() {
    plat::SetSleepOverride({});
    plat::SetTickCountOverride({});
  }
  FakeTicks(const FakeTicks&) = delete;
  FakeTicks& operator=(const FakeTicks&) = delete;

  uint32_t Now() const { return now_; }
  // The lengths of the sleeps taken so far, in order.
  const std::vector<uint32_t>& Sleeps() const { return sleeps_; }

 private:
  uint32_t now_;
  std::function<void(uint32_t)> onSleep_;
  std::vector<uint32_t> sleeps_;
};

}  // namespace vexa_test
