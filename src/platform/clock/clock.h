#pragma once

// The system tick count: milliseconds from a monotonic clock, wrapping like the 32-bit count
// the engine's timing and file names were written for.

#include <cstdint>
#include <functional>

namespace plat {

uint32_t TickCount();

// Replaces the clock for tests (timing without real waits); an empty function restores it.
void SetTickCountOverride(std::function<uint32_t()> source);

}  // namespace plat
