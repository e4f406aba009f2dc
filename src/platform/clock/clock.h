#pragma once

// The system tick count: milliseconds from a monotonic clock, wrapping like the 32-bit count
// the engine's timing and file names were written for. And the blocking sleep, so that tests
// can take the engine's waits without waiting.

#include <cstdint>
#include <functional>

namespace plat {

uint32_t TickCount();

// Replaces the clock for tests (timing without real waits); an empty function restores it.
void SetTickCountOverride(std::function<uint32_t()> source);

// Blocks the calling thread for the given milliseconds; nothing is processed meanwhile.
void Sleep(uint32_t milliseconds);

// Replaces the sleep for tests: the function receives each sleep's milliseconds instead of the
// thread waiting them (a test clock advances its tick count by them); an empty function
// restores the real sleep.
void SetSleepOverride(std::function<void(uint32_t milliseconds)> sleeper);

}  // namespace plat
