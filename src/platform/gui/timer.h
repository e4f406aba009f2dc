#pragma once

// Interval timers of the message loop: a timer fires its tick function from the event loop (or
// a nested ProcessMessages) every interval while it is enabled. A timer made disabled fires
// nothing until it is enabled; enabling it starts the interval anew.

#include <functional>
#include <memory>

namespace plat {

class Timer {
 public:
  virtual ~Timer() = default;

  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
};

using TimerFactory = std::function<std::unique_ptr<Timer>(std::function<void()> onTick)>;

// A new disabled timer with an interval of 1000 ms on the Qt event loop.
std::unique_ptr<Timer> NewTimer(std::function<void()> onTick);

// Tests only: NewTimer makes its timers with this factory (an empty one restores Qt's), so that
// a test can fire ticks itself without waiting.
void SetTimerFactoryForTesting(TimerFactory factory);

}  // namespace plat
