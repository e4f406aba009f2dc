#pragma once

// The session log: when the configuration switches logging on, each session of a learner leaves
// a tab-separated 8-bit text file with one line per logged event and lines for the start and end
// of the session and of each scene with the time spent. The file is opened for each line and
// closed after it. Its first line is the header; every other line is
//   date TAB time TAB scene TAB event TAB details CR LF
// with the date as 17.12.2004 and the time as 09:05:03 (local wall clock). Durations are hours,
// minutes and seconds of the monotonic clock; hours go on past 23. TAB, CR and LF inside the
// fields become blanks, so a field can neither split a line nor shift the columns.

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kSessionLogHeader = "DATE\tTIME\tSCENE\tEVENT\tDETAILS\r\n";
inline constexpr std::string_view kSceneEvent = "<SCENE>";
inline constexpr std::string_view kSessionStartedEvent = "SessionStarted";
inline constexpr std::string_view kSessionEndedEvent = "SessionEnded";
inline constexpr std::string_view kSceneEnteredEvent = "SceneEntered";
inline constexpr std::string_view kSceneExitedEvent = "SceneExited";
inline constexpr std::string_view kSessionEndRowEvent = "***************";
inline constexpr std::string_view kLoggingErrorText = "Logging error.";

// A duration in milliseconds as hh:nn:ss (seconds cut, hours with two digits or more).
std::string FormatDuration(uint32_t milliseconds);

class TVxLogger {
 public:
  // An event other than "<SCENE>" writes one line in the current scene. "<SCENE>" with the name
  // of the scene being entered (empty when the session ends) writes the scene and session
  // lines. A failure to write shows the error box "Logging error." and the program goes on; the
  // next event tries again.
  void LogEvent(std::string_view fileName, std::string_view event, std::string_view details);

  // The line written last, CR LF included.
  const std::string& LastLine() const { return lastLine_; }
  // A session is open while a scene is current: entering the first scene starts it, and the
  // empty name ends it.
  bool SessionOpen() const { return !currentScene_.empty(); }

 private:
  void WriteLine(std::string_view fileName, std::string_view scene, std::string_view event,
                 std::string_view details);

  std::string lastLine_;
  std::string currentScene_;
  uint32_t sessionStart_ = 0;  // tick counts
  uint32_t sceneStart_ = 0;
};

// The logger of the process; its scene and session state lasts the whole run, across logins.
TVxLogger& Logger();

class TVxUser;

// The session log of a user: the stem of the user's files with ".log"; for a user without a
// name, the executable's name with ".log" in the program's data directory.
std::string SessionLogFileName(const TVxUser& user);

}  // namespace vx
