#pragma once

// The debug log of developer mode: "vexa.log" in the program's state directory, 8-bit text
// appended to and created when missing, opened and closed for each entry. An entry is three
// lines:
//   --------------------
//   ! 2004-12-17 09:05:03 ***** /opt/kolt/kolt (2004-09-14, 10:00:00, 123456)
//   ! 2004-12-17 09:05:03 the message
// the second naming the program's path in lower case, its modification time and its size.
// Outside developer mode nothing is written.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock/local_time.h"

namespace vx {

inline constexpr std::string_view kDebugLogFileName = "vexa.log";
inline constexpr std::string_view kDebugLogSeparator = "--------------------";

std::string DebugLogPath();

// One entry with its three line ends (CR LF).
std::string FormatDebugLogEntry(std::string_view message, const plat::LocalDateTime& now,
                                std::string_view programPath,
                                const plat::LocalDateTime& programTime, int64_t programSize);

// Appends an entry in developer mode. Raises the file system's open, create or write error.
void WriteDebugLog(std::string_view message);

// The same for destructors and error paths, where a failing log must not become the error:
// false when the entry could not be written.
bool TryWriteDebugLog(std::string_view message) noexcept;

// A failure that shows no box but must be found afterwards: the message goes to stderr, and in
// developer mode to the debug log as well. Never raises.
void ReportQuietFailure(std::string_view message) noexcept;

// The debug viewer of variable-store dumps: in developer mode the message goes to stderr and
// to the debug log.
void SendToDebugViewer(std::string_view message);

}  // namespace vx
