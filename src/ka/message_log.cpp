#include "ka/message_log.h"

#include <algorithm>
#include <cstdio>

#include "ka/text_utils.h"

namespace ka {
namespace {

std::string Quoted(std::string_view name, const std::string& text) {
  return std::string(name) + "\"" + text + "\"";
}

std::string TimeText(const plat::LocalDateTime& time) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", time.hour, time.minute, time.second,
                time.millisecond);
  return buffer;
}

}  // namespace

std::string LogLineText(uint8_t type, std::string_view message, const plat::LocalDateTime& time) {
  std::string text = ReplaceAll(std::string(message), "\\''", "\"");
  if (type == kLogDebugMessage) {
    text = Quoted("debugMsg=", text);
  } else if (type == kLogSessionLine) {
    // A session line "a", tab, "b" becomes logMsg="a/b"; other types keep their tabs.
    text = Quoted("logMsg=", ReplaceAll(text, "\t", "/"));
  }
  return "[" + TimeText(time) + "]  " + text + " ";
}

TLogColors LogLineColors(uint8_t type) {
  switch (type) {
    case kLogAudioFailure: return {plat::RgbColor(255, 0, 0), plat::RgbColor(255, 255, 0)};
    case kLogDebugMessage: return {plat::RgbColor(128, 64, 0), plat::kWhite};
    case kLogSessionLine: return {plat::RgbColor(0, 0, 128), plat::kWhite};
    case kLogScriptWarning: return {plat::RgbColor(255, 192, 0), plat::kBlack};
    default: return {plat::RgbColor(32, 32, 32), plat::kWhite};
  }
}

void TMessageLog::Add(TLogLine line) {
  lines_.push_back(std::move(line));
  // Lines enter only here, one at a time, so dropping one is enough to hold the limit.
  if (Count() > kMaxLogLines) lines_.pop_front();
}

int TMessageLog::ShownCount() const {
  return std::min(Count(), bigLog_ ? kMaxLogLines : kSmallLogLines);
}

}  // namespace ka
