#pragma once

// A timer for tests that ticks only when the test fires it, and only while it is enabled, as
// the event loop would deliver its ticks. Install it with plat::SetTimerFactoryForTesting.

#include <functional>
#include <utility>

#include "platform/gui/timer.h"

namespace vexa_test {

class ManualTimer final : public plat::Timer {
 public:
  explicit ManualTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
  void SetInterval(int milliseconds) override { interval_ = milliseconds; }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  // True when it ticked.
  bool Fire() {
    if (!enabled_) return false;
    onTick_();
    return true;
  }

 private:
  std::function<void()> onTick_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace vexa_test
