/*
 * Builds a user in a fixed order: the name is checked, the lock taken and only then the data file
 * loaded, so the file is not read without the lock. Errors on that path reach the caller, except
 * for the automatic user, where a ka::Exception leads to a user in memory.
 */
#include "vexa/res/user.h"

#include <cerrno>

#include "ka/file_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/users_directory.h"

namespace vx {
namespace {

// The data file, and the stem taken from it, in the letter case of an existing data file.
std::string DataFileFor(std::string& stem) {
  // With "Anna.vxr" on disk and "anna" asked for, the stem ends in "Anna" afterwards, so
  // GetBasePath follows the existing file.
  std::string dataFile = plat::ResolveForCreate(stem + std::string(kUserDataExtension));
  stem = dataFile.substr(0, dataFile.size() - kUserDataExtension.size());
  return dataFile;
}

[[noreturn]] void RefuseName(std::string_view directory, std::string_view name) {
  throw plat::EFCreateError(plat::CreateErrorText(
      plat::JoinPath(directory, name) + std::string(kUserLockExtension), EINVAL));
}

std::string AutomaticUserName() {
  // An executable "Demo.exe" gives "tavrimex_demo".
  std::string program = plat::ChangeFileExt(plat::ExtractFileName(plat::ExecutablePath()), "");
  return std::string(kAutomaticUserPrefix) + plat::AnsiLowerCase(program);
}

}  // namespace

TVxUser::TVxUser(std::string_view directory, std::string_view name)
    : directory_(directory), name_(name), stem_(plat::JoinPath(directory, name)) {
  bool hasFiles = !directory.empty() || !name.empty();
  if (hasFiles) {
    if (!IsSafeFileName(name)) RefuseName(directory, name);
    lock_ = std::make_unique<TVxLock>(plat::JoinPath(directory, plat::AnsiLowerCase(name)) +
                                      std::string(kUserLockExtension));
    store_ = std::make_unique<TVxReg>(DataFileFor(stem_));
  } else {
    store_ = std::make_unique<TVxReg>();
  }
  // Comes last because the steps above can throw, and the variable must then keep its value.
  GetAppVars().SetStr(kPersistentRegistryStatusVar, hasFiles ? "1" : "0");
}

TVxUser::~TVxUser() = default;

std::unique_ptr<TVxUser> CreateLoginUser(std::string_view name) {
  std::string directory = GetUsersDir();
  if (!IsLearnerName(name)) RefuseName(directory, name);
  return std::make_unique<TVxUser>(directory, name);
}

std::unique_ptr<TVxUser> CreateAutomaticUser(bool loginMode) {
  if (!loginMode) {
    try {
      // A constructor that throws destroys the members already built, so a lock taken before a
      // failed load is released before the fallback.
      return std::make_unique<TVxUser>(ka::GetWindowsDir(), AutomaticUserName());
    } catch (const ka::Exception&) {
      // Falls back to a user in memory, as when the Windows directory could not be written.
    }
  }
  return std::make_unique<TVxUser>("", "");
}

}  // namespace vx
