/*
 * Formats fixed texts from values the caller hands in: the message for a clip that failed, the
 * message for an unknown option, and the scene statistics as name=value lines. The functions keep
 * no state and depend on no order of calls. StatisticsText sends the two byte counts through
 * GroupDigits and leaves the other counts ungrouped.
 */
#include <cstdio>

#include "platform/fs/file_system.h"
#include "vexa/objects/system_resources.h"

namespace vx {

std::string AudioFailureText(std::string_view name) {
  return "Audio \"" + std::string(name) + "\" (\"" + plat::ChangeFileExt(name, ".ogg") + "\" or \"" +
         plat::ChangeFileExt(name, ".wav") + "\")";
}

std::string UnknownSysOptionText(std::string_view name) { return "Unknown sysOption \"" + std::string(name) + "\"."; }

std::string GroupDigits(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the end of the string, so an inserted dot does not shift the places still to come:
  // 1234567 gets a dot at 4, then at 1, and becomes 1.234.567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), 1, '.');
  return value < 0 ? "-" + digits : digits;
}

std::string StatisticsText(const TVxSceneStatistics& statistics, char decimalSeparator) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%0.3f", statistics.transitionTimeMs / 1000.0);
  std::string time(seconds);
  for (char& c : time) {
    if (c == '.') c = decimalSeparator;
  }
  std::string text;
  text += "currentSceneImageLoadCount=" + std::to_string(statistics.imageLoadCount) + "\r\n";
  text += "currentSceneImageLoadBytes=" + GroupDigits(statistics.imageLoadBytes) + "\r\n";
  text += "prefetchItemsWaitingCount=" + std::to_string(statistics.prefetchWaitingCount) + " " +
          statistics.prefetchWaitingList + "\r\n";
  text += "prefetchItemsWaitingBytes=" + GroupDigits(statistics.prefetchWaitingBytes) + "\r\n";
  text += "prefetchHitCount=" + std::to_string(statistics.prefetchHitCount) + "\r\n";
  text += "transitionTime=" + time + " seconds\r\n";
  text += "\r\n";
  text += "oggaudioDllRevision=" + std::to_string(statistics.oggRevision) + "\r\n";
  return text;
}

}  // namespace vx
