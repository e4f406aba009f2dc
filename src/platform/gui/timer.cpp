/*
 * Makes timers that run a callback from the Qt event loop, unless a test has installed a factory
 * of its own. The factory is consulted at each creation, so replacing it does not affect timers
 * that already exist.
 */
#include "platform/gui/timer.h"

#include <QTimer>

namespace plat {
namespace {

class QtTimer final : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTick) {
    timer_.setInterval(1000);
    // The callback is owned by the connection, which ends when timer_ is destroyed with this
    // object.
    QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
  }

  void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
  int Interval() const override { return timer_.interval(); }
  void SetEnabled(bool enabled) override {
    if (enabled) {
      // On a timer that is already running, start() begins the interval again.
      timer_.start();
    } else {
      timer_.stop();
    }
  }
  bool Enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

// A function-local static is built on first use, so it is ready even for a call made during static
// initialization.
TimerFactory& TestFactory() {
  static TimerFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<Timer> NewTimer(std::function<void()> onTick) {
  if (TestFactory()) return TestFactory()(std::move(onTick));
  return std::make_unique<QtTimer>(std::move(onTick));
}

void SetTimerFactoryForTesting(TimerFactory factory) { TestFactory() = std::move(factory); }

}  // namespace plat
