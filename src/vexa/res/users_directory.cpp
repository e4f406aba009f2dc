#include "vexa/res/users_directory.h"

#include <algorithm>

#include "ka/base/exception.h"
#include "ka/text_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/res/ini_settings.h"

namespace vx {
namespace {

constexpr std::string_view kRefusedCharacters = "/\\:*?\"<>|";
constexpr std::string_view kProbeExtension = ".tmp";

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

}  // namespace

std::string NormalizeUserName(std::string_view text) {
  std::string name = ka::CompactSpaces(text);
  // Text equal to its own upper-case form counts as all capitals: "ANNA" becomes "anna" and then
  // "Anna", while "McCoy" differs from that form and keeps its inner capital.
  if (name == plat::AnsiUpperCase(name)) name = plat::AnsiLowerCase(name);
  if (!name.empty()) name[0] = plat::AnsiToUpper(name[0]);
  return name;
}

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return IsControl(c) || kRefusedCharacters.find(c) != std::string_view::npos;
  });
}

bool IsLearnerName(std::string_view name) {
  return IsSafeFileName(name) && name.find('.') == std::string_view::npos;
}

std::vector<std::string> ListUsers(std::string_view directory) {
  std::vector<std::string> users;
  for (const plat::DirEntry& entry :
       plat::ListDirectory(directory, "*" + std::string(kUserDataExtension))) {
    if (entry.isDirectory || entry.isHidden) continue;
    std::string_view stem = entry.name;
    stem.remove_suffix(kUserDataExtension.size());
    users.push_back(NormalizeUserName(stem));
  }
  std::stable_sort(users.begin(), users.end(), plat::AnsiLessText());
  return users;
}

bool IsValidUserName(std::string_view name) { return IsValidUserName(name, GetUsersDir()); }

bool IsValidUserName(std::string_view name, std::string_view usersDirectory) {
  if (!IsLearnerName(name)) return false;
  std::string probe =
      plat::JoinPath(usersDirectory, std::string(name) + std::string(kProbeExtension));
  try {
    { plat::FileStream created(probe, plat::FileStream::Mode::Create); }
    plat::RemoveFile(probe);
    return true;
  } catch (const ka::Exception&) {
    return false;
  }
}

}  // namespace vx
