#pragma once

// The build stamp: the last 12 bytes of a program file of this project, a 32-bit little-endian
// marker followed by the build time as an 8-byte IEEE double (little-endian) in days since
// 30 December 1899, the fraction being the time of day. The build appends it to the program
// (the loader ignores bytes after the ELF image).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clock/local_time.h"

namespace vx {

inline constexpr uint32_t kBuildStampMarker = 0x7A03EF7C;
inline constexpr int kBuildStampSize = 12;

// The days since 30 December 1899 of a local date and time.
double DaysSince1899(const plat::LocalDateTime& time);

// The stamp of the file: it exists, opens for reading, and its bytes at 12 from the end are the
// marker; nothing on any failure.
std::optional<double> ReadBuildStamp(std::string_view path);

// Appends a stamp; raises the file layer's open or write error.
void AppendBuildStamp(std::string_view path, double buildTime);

}  // namespace vx
