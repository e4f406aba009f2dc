#include "vexa/res/logger.h"

#include <algorithm>
#include <cstdio>

#include "ka/base/exception.h"
#include "ka/base/stream.h"
#include "ka/file_utils.h"
#include "platform/clock/clock.h"
#include "platform/clock/local_time.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "vexa/res/user.h"
#include "vexa/res/users_directory.h"

namespace vx {
namespace {

std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(
      field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return field;
}

std::string DateAndTime(const plat::LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d\t%02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute, t.second);
  return text;
}

void Append(std::string_view fileName, std::string_view line) {
  bool exists = plat::FileExists(fileName);
  plat::FileStream file(
      fileName, exists ? plat::FileStream::Mode::OpenReadWrite : plat::FileStream::Mode::Create);
  if (file.Seek(0, ka::SeekOrigin::End) == 0) {
    file.WriteBuffer(kSessionLogHeader.data(), static_cast<int64_t>(kSessionLogHeader.size()));
  }
  file.WriteBuffer(line.data(), static_cast<int64_t>(line.size()));
}

}  // namespace

std::string FormatDuration(uint32_t milliseconds) {
  uint32_t seconds = milliseconds / 1000;
  char text[32];
  // For 3,725,999 ms, seconds is 3725: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5 give
  // "01:02:05".
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

void TVxLogger::WriteLine(std::string_view fileName, std::string_view scene, std::string_view event,
                          std::string_view details) {
  lastLine_ = DateAndTime(plat::LocalNow()) + "\t" + Field(scene) + "\t" + Field(event) + "\t" +
              Field(details) + "\r\n";
  Append(fileName, lastLine_);
}

void TVxLogger::LogEvent(std::string_view fileName, std::string_view event,
                         std::string_view details) {
  try {
    if (event != kSceneEvent) {
      WriteLine(fileName, currentScene_, event, details);
      return;
    }
    // One reading of the clock serves both the exit and the entry, so no time is lost between two
    // scenes.
    uint32_t now = plat::TickCount();
    if (!currentScene_.empty()) {
      // Unsigned subtraction stays right when the tick count wraps once: 704 - 4294967000 gives
      // 1000 ms.
      WriteLine(fileName, currentScene_, kSceneExitedEvent, FormatDuration(now - sceneStart_));
      currentScene_.clear();
    } else {
      sessionStart_ = now;
      WriteLine(fileName, "", kSessionStartedEvent, "");
    }
    if (!details.empty()) {
      sceneStart_ = now;
      currentScene_ = details;
      WriteLine(fileName, currentScene_, kSceneEnteredEvent, details);
    } else {
      WriteLine(fileName, "", kSessionEndedEvent, FormatDuration(now - sessionStart_));
      WriteLine(fileName, "", kSessionEndRowEvent, "");
    }
  } catch (const ka::Exception&) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, kLoggingErrorText);
  }
}

TVxLogger& Logger() {
  static TVxLogger logger;
  return logger;
}

std::string SessionLogFileName(const TVxUser& user) {
  if (!user.Name().empty()) return user.GetBasePath() + std::string(kUserLogExtension);
  std::string program = plat::ExtractFileName(plat::ExecutablePath());
  return plat::JoinPath(ka::GetWindowsDir(), plat::ChangeFileExt(program, kUserLogExtension));
}

}  // namespace vx
