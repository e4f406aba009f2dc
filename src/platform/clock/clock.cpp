/*
 * Ticks come from the override when one is set, otherwise from the steady clock.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <utility>

namespace plat {
namespace {

std::function<uint32_t()>& Override() {
  static std::function<uint32_t()> source;
  return source;
}

}  // namespace

uint32_t TickCount() {
  if (const auto& source = Override()) return source();
  auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the count modulo 2^32, so it wraps to 0 about every 49.7 days.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetTickCountOverride(std::function<uint32_t()> source) { Override() = std::move(source); }

}  // namespace plat
