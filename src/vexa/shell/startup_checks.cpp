#include "vexa/shell/startup_checks.h"

#include <vector>

#include "ka/random.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/lock.h"
#include "vexa/shell/config.h"

namespace vx {
namespace {

constexpr std::string_view kParagraph = "\r\n\r\n";
constexpr int kProbeTickModulus = 10000;
constexpr int32_t kProbeRandomRange = 1000;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The first entry for the first mask that any entry matches.
std::optional<std::string> FindMediaMarker(std::string_view directory) {
  // The order of the masks outranks that of the entries: with "a.ogg" and "b.wav" present, "b.wav"
  // is the marker, because its mask comes earlier.
  for (std::string_view mask : kMediaMarkerMasks) {
    std::vector<plat::DirEntry> entries = plat::ListDirectory(directory, mask);
    if (!entries.empty()) return plat::JoinPath(directory, entries.front().name);
  }
  return std::nullopt;
}

// Opening is the whole test; the stream closes again on return. Only an open error means false,
// other exceptions travel on.
bool OpensForReading(std::string_view path) {
  try {
    plat::FileStream stream(path, plat::FileStream::Mode::OpenRead);
    return true;
  } catch (const plat::EFOpenError&) {
    return false;
  }
}

// A lock file that can be created and removed again: the learners' files can be kept there.
bool UsersDirAccessible(std::string_view directory) {
  // The name varies from call to call, which makes a clash with another start probing the same
  // shared directory unlikely. Tick count 123454711 and random number 52 give "~471152.tmp".
  const std::string name = "~" + std::to_string(plat::TickCount() % kProbeTickModulus) +
                           std::to_string(ka::Random(kProbeRandomRange)) + ".tmp";
  try {
    // The probe lives only until the return, and its construction is the test: any standard
    // exception from it counts as no access.
    TVxLock probe(plat::JoinPath(directory, name));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> FindMediaDirProblem(std::string_view directory) {
  if (!plat::DirectoryExists(directory))
    return CannotFindMediaDirText(directory, plat::IsOnOpticalDisc(directory));
  std::optional<std::string> marker = FindMediaMarker(directory);
  if (!marker) return InvalidMediaDirText(directory);
  if (!OpensForReading(*marker)) return NoReadAccessMediaDirText(directory);
  return std::nullopt;
}

}  // namespace

std::string CannotFindMediaDirText(std::string_view directory, bool onOpticalDisc) {
  std::string text = "Cannot find media directory " + Quoted(directory) + ".";
  // The hint ends in the mark and must stay last in the text, or StartupErrorBoxText would not see
  // it.
  if (onOpticalDisc) text += std::string(kParagraph) + std::string(kCdRomHint);
  return text;
}

std::string InvalidMediaDirText(std::string_view directory) {
  return "Invalid media directory " + Quoted(directory) +
         " (cannot find media files or file media.dir).";
}

std::string NoReadAccessMediaDirText(std::string_view directory) {
  return "No READ access to media directory " + Quoted(directory) + ".";
}

std::string CannotFindUsersDirText(std::string_view directory) {
  return "Cannot find users directory " + Quoted(directory) + "." + std::string(kParagraph) +
         std::string(kUsersDirHint);
}

std::string NoAccessUsersDirText(std::string_view directory) {
  return "No READ/WRITE/DELETE/LIST access to users directory " + Quoted(directory) + ".";
}

std::optional<std::string> FindStartupProblem(const StartupCheckSettings& settings) {
  if (settings.requireMediaDir) {
    // A media problem hides any users directory problem until the next start.
    if (std::optional<std::string> problem = FindMediaDirProblem(settings.mediaDir)) return problem;
  }
  // Without login by name the users directory is not examined, even if it is missing.
  if (!settings.sharedUsersDirectory) return std::nullopt;
  if (!plat::DirectoryExists(settings.usersDir)) return CannotFindUsersDirText(settings.usersDir);
  if (!UsersDirAccessible(settings.usersDir)) return NoAccessUsersDirText(settings.usersDir);
  return std::nullopt;
}

std::string StartupErrorBoxText(std::string_view text) {
  // The mark is cut off and nothing is added, since such a text already ends with its own advice.
  // Other texts get a blank line and the general request.
  if (text.ends_with(kNoCorrectionHintMark)) return std::string(text.substr(0, text.size() - 1));
  return std::string(text) + std::string(kParagraph) + std::string(kPleaseCorrectText);
}

void ShowStartupError(std::string_view text) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, StartupErrorBoxText(text));
}

bool RunStartupChecks() {
  // Errors from reading the configuration are not caught here; they reach the caller as
  // exceptions, not as false.
  const TVxConfig& config = GetConfig();
  StartupCheckSettings settings;
  settings.requireMediaDir = config.RequireMediaDir();
  settings.sharedUsersDirectory = config.UsesSharedUsersDirectory();
  settings.mediaDir = GetMediaDir();
  settings.usersDir = GetUsersDir();
  std::optional<std::string> problem = FindStartupProblem(settings);
  if (problem) ShowStartupError(*problem);
  return !problem;
}

}  // namespace vx
