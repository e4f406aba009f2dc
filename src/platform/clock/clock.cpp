#include "platform/clock/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace plat {
namespace {

std::function<uint32_t()>& Override() {
  static std::function<uint32_t()> source;
  return source;
}

std::function<void(uint32_t)>& SleepOverride() {
  static std::function<void(uint32_t)> sleeper;
  return sleeper;
}

}  // namespace

uint32_t TickCount() {
  if (const auto& source = Override()) return source();
  auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetTickCountOverride(std::function<uint32_t()> source) { Override() = std::move(source); }

void Sleep(uint32_t milliseconds) {
  if (const auto& sleeper = SleepOverride()) return sleeper(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetSleepOverride(std::function<void(uint32_t milliseconds)> sleeper) {
  SleepOverride() = std::move(sleeper);
}

}  // namespace plat
