#include "vexa/core/debug_log.h"

#include <cstdio>

#include "ka/base/stream.h"
#include "ka/debug.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kProgramMarker = "***** ";

// The width is a minimum: 5 gives "05" and 123 stays "123". The buffer holds any int.
std::string TwoDigits(int value) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

std::string Date(const plat::LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string Time(const plat::LocalDateTime& t) {
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

}  // namespace

std::string DebugLogPath() {
  return plat::JoinPath(plat::ProgramStateDirectory(), kDebugLogFileName);
}

std::string FormatDebugLogEntry(std::string_view message, const plat::LocalDateTime& now,
                                std::string_view programPath,
                                const plat::LocalDateTime& programTime, int64_t programSize) {
  // Built once and used for both text lines, so they carry the same time.
  std::string stamp = "! " + Date(now) + " " + Time(now) + " ";
  std::string entry(kDebugLogSeparator);
  entry += kLineEnd;
  entry += stamp;
  entry += kProgramMarker;
  entry += plat::AnsiLowerCase(programPath);
  entry += " (" + Date(programTime) + ", " + Time(programTime) + ", " +
           std::to_string(programSize) + ")";
  entry += kLineEnd;
  entry += stamp;
  entry += message;
  entry += kLineEnd;
  return entry;
}

void WriteDebugLog(std::string_view message) {
  if (!ka::IsDeveloperMode()) return;
  std::string program = plat::ExecutablePath();
  std::string entry = FormatDebugLogEntry(message, plat::LocalNow(), program,
                                          plat::LocalTimeOf(plat::FileModificationTime(program)),
                                          plat::FileSize(program));
  std::string path = DebugLogPath();
  plat::FileStream file(path, plat::FileExists(path) ? plat::FileStream::Mode::OpenReadWrite
                                                     : plat::FileStream::Mode::Create);
  file.Seek(0, ka::SeekOrigin::End);
  file.WriteBuffer(entry.data(), static_cast<int64_t>(entry.size()));
}

bool TryWriteDebugLog(std::string_view message) noexcept {
  try {
    WriteDebugLog(message);
    // Also reached outside developer mode, where nothing was written: true means no failure, not
    // that an entry exists.
    return true;
  } catch (...) {
    return false;
  }
}

void ReportQuietFailure(std::string_view message) noexcept {
  try {
    std::fprintf(stderr, "%s\n", plat::AnsiToUtf8(message).c_str());
  } catch (...) {  // the conversion could not allocate; the debug log may still take it
  }
  TryWriteDebugLog(message);
}

void SendToDebugViewer(std::string_view message) {
  if (!ka::IsDeveloperMode()) return;
  // Only the stderr copy is converted to UTF-8; the log keeps the 8-bit bytes. Printing first lets
  // the message appear even when the log write throws.
  std::fprintf(stderr, "%s\n", plat::AnsiToUtf8(message).c_str());
  WriteDebugLog(message);
}

}  // namespace vx
