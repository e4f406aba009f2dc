#pragma once

// The start-up checks of the media directory and, when learners log in by name, of the shared
// users directory. They run once, before any window exists; the first failing check shows its
// text in an error box and start-up ends.

#include <optional>
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kCdRomHint =
    "Make sure the correct CD-ROM is in the CD-ROM drive and try again.*";
inline constexpr std::string_view kUsersDirHint =
    "If the directory does not exist, please create it and verify that all users of this product "
    "have "
    "READ/WRITE/DELETE/LIST access to it.*";
inline constexpr std::string_view kPleaseCorrectText = "Please correct the error and try again.";
// A text ending in this character is shown without kPleaseCorrectText (and without the mark).
inline constexpr char kNoCorrectionHintMark = '*';

// The media markers, searched for in this order.
inline constexpr std::string_view kMediaMarkerMasks[] = {"media.dir", "*.avi", "*.wav", "*.ogg"};

// The check texts; a directory is shown in double quotes.
std::string CannotFindMediaDirText(std::string_view directory, bool onOpticalDisc);
std::string InvalidMediaDirText(std::string_view directory);
std::string NoReadAccessMediaDirText(std::string_view directory);
std::string CannotFindUsersDirText(std::string_view directory);
std::string NoAccessUsersDirText(std::string_view directory);

struct StartupCheckSettings {
  bool requireMediaDir = true;
  bool sharedUsersDirectory = false;  // the user mode "N"
  std::string mediaDir;
  std::string usersDir;
};

// The text of the first check that fails, or nothing when all pass.
std::optional<std::string> FindStartupProblem(const StartupCheckSettings& settings);

// What ShowStartupError shows for a check text.
std::string StartupErrorBoxText(std::string_view text);

// An error box with the check text, completed by the rule of kNoCorrectionHintMark.
void ShowStartupError(std::string_view text);

// The checks with the configuration (its first use, which creates the resource manager and the
// archive set) and the ini settings' directories; false after the error box of a failed check.
bool RunStartupChecks();

}  // namespace vx
