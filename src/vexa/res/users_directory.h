#pragma once

// The users directory of the login mode: every learner owns "name.lck" and "name.vxr" there.

#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kUserDataExtension = ".vxr";
inline constexpr std::string_view kUserLockExtension = ".lck";
inline constexpr std::string_view kUserLogExtension = ".log";

// CompactSpaces; an all-capitals result in lower case; then the first character in upper case
// (Windows-1252 letters).
std::string NormalizeUserName(std::string_view text);

// A name that can become one component of a file name: not empty, not "." or "..", without path
// separators, without the characters a Windows file name refuses (: * ? " < > |) and without
// control characters.
bool IsSafeFileName(std::string_view name);

// A name a learner may log in with: a safe file name that holds no ".".
bool IsLearnerName(std::string_view name);

// The learners of a directory: the ordinary files "*.vxr" (hidden files and directories left
// out), without the extension, normalised and sorted without regard to case. A missing
// directory gives none.
std::vector<std::string> ListUsers(std::string_view directory);

// A learner name for which "name.tmp" can be created (and is at once deleted) in the users
// directory (GetUsersDir). Errors count as false.
bool IsValidUserName(std::string_view name);
bool IsValidUserName(std::string_view name, std::string_view usersDirectory);

}  // namespace vx
