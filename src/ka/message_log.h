#pragma once

// The on-screen message log of the developer display: the last lines that scripts, the audio
// player, the session log and the scene-script checks report, each with its type.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/clock/local_time.h"
#include "platform/graphics/color.h"

namespace ka {

// Messages that switch the log's display instead of becoming lines.
inline constexpr std::string_view kLogOffMessage = "<MSG_LOG_OFF>";
inline constexpr std::string_view kLogOnMessage = "<MSG_LOG_ON>";

// Line types.
inline constexpr uint8_t kLogPlain = 0;
inline constexpr uint8_t kLogAudioFailure = 1;
inline constexpr uint8_t kLogDebugMessage = 2;
inline constexpr uint8_t kLogSessionLine = 3;
inline constexpr uint8_t kLogScriptWarning = 4;

inline constexpr int kMaxLogLines = 20;
inline constexpr int kSmallLogLines = 5;
// The height that each shown line is given when the log area is invalidated.
inline constexpr int kLogLineHeight = 20;

// "[hh:nn:ss.zzz]  " and the message as its type shows it, then one blank. Every backslash
// followed by two apostrophes becomes a double quote; a debug message becomes debugMsg="...",
// a session line (its tabs turned to "/") logMsg="...".
std::string LogLineText(uint8_t type, std::string_view message, const plat::LocalDateTime& time);

struct TLogColors {
  plat::Color background;
  plat::Color text;
};

// The colours of a line type; types without colours of their own are drawn as plain lines.
TLogColors LogLineColors(uint8_t type);

struct TLogLine {
  std::string text;
  uint8_t type = kLogPlain;
};

class TMessageLog {
 public:
  // Appends a line; beyond kMaxLogLines the oldest goes.
  void Add(TLogLine line);
  int Count() const { return static_cast<int>(lines_.size()); }
  const TLogLine& Line(int index) const { return lines_.at(static_cast<size_t>(index)); }

  // The big log shows kMaxLogLines lines, the small one kSmallLogLines.
  bool BigLog() const { return bigLog_; }
  void ToggleSize() { bigLog_ = !bigLog_; }
  // How many of the newest lines are shown; they are the last ShownCount lines.
  int ShownCount() const;

 private:
  std::deque<TLogLine> lines_;
  bool bigLog_ = false;
};

}  // namespace ka
