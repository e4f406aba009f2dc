#pragma once

// Start-up timing for measurements: when the environment setting VEXA_PRINT_STARTUP_TIMES is
// set, the program prints monotonic time stamps in microseconds to standard output, one line
// each: "main <t>" at the entry of main() and "paint <t>" at the first paint of a window.

#include <string_view>

namespace vx {

inline constexpr std::string_view kStartupTimesVariable = "VEXA_PRINT_STARTUP_TIMES";

bool StartupTimesWanted();

// Prints "label <t>" now.
void PrintStartupTime(std::string_view label);

// Prints "paint <t>" at the first paint event of any widget; needs a QApplication.
void PrintFirstPaintTime();

}  // namespace vx
