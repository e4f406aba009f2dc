#include "vexa/res/user.h"

#include <cerrno>

#include "ka/file_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/fs/lock_file.h"
#include "platform/text/ansi_text.h"
#include "vexa/core/debug_log.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/user_data_file.h"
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

// The lock is taken on the name in lower case, so that letter-case variants are one learner.
std::string LockFileFor(std::string_view directory, std::string_view name) {
  return plat::JoinPath(directory, plat::AnsiLowerCase(name)) + std::string(kUserLockExtension);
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

// Why the login failed, from the error being handled.
TVxLoginFailure FailureOfCurrentError() {
  try {
    throw;
  } catch (const plat::ELockHeld&) {
    return TVxLoginFailure::LockHeld;
  } catch (const EVxReg&) {
    return TVxLoginFailure::DataFileUnreadable;
  } catch (const ka::EReadError&) {
    return TVxLoginFailure::DataFileUnreadable;
  } catch (const plat::EFOpenError&) {
    return TVxLoginFailure::DataFileUnreadable;
  } catch (...) {
    return TVxLoginFailure::Other;
  }
}

// The text of the error being handled.
std::string TextOfCurrentError() {
  try {
    throw;
  } catch (const ka::Exception& error) {
    return error.Message();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string LoginFailureText(std::string_view name, const TVxLogin& login) {
  std::string text(kLoginFailedPrefix);
  text += name;
  text += kLoginFailedSuffix;
  if (login.failure == TVxLoginFailure::LockHeld) text += kLoginLockHeldText;
  if (login.failure == TVxLoginFailure::DataFileUnreadable) text += kLoginDataFileUnreadableText;
  text += ": \"" + login.file + "\". " + login.error;
  return text;
}

}  // namespace

TVxUser::TVxUser(std::string_view directory, std::string_view name)
    : directory_(directory), name_(name), stem_(plat::JoinPath(directory, name)) {
  bool hasFiles = !directory.empty() || !name.empty();
  if (hasFiles) {
    if (!IsSafeFileName(name)) RefuseName(directory, name);
    lock_ = std::make_unique<TVxLock>(LockFileFor(directory, name));
    store_ = std::make_unique<TVxReg>(DataFileFor(stem_));
  } else {
    store_ = std::make_unique<TVxReg>();
  }
  GetAppVars().SetStr(kPersistentRegistryStatusVar, hasFiles ? "1" : "0");
}

TVxUser::~TVxUser() = default;

TVxLogin LogInLearner(std::string_view name) {
  TVxLogin login;
  std::string dataFile;
  const std::string status = GetAppVars().GetStr(kPersistentRegistryStatusVar, "");
  try {
    const std::string directory = GetUsersDir();
    login.file = LockFileFor(directory, name);
    if (!IsLearnerName(name)) RefuseName(directory, name);
    std::string stem = plat::JoinPath(directory, name);
    dataFile = DataFileFor(stem);
    login.user = std::make_unique<TVxUser>(directory, name);
    // Learners are listed by their data files: a new learner's is written now, not at the first
    // change, so that a learner whose course stores nothing is still known at the next start.
    login.file = dataFile;
    if (!plat::FileExists(dataFile)) login.user->Store().Save();
    login.file.clear();
    return login;
  } catch (...) {
    login.failure = FailureOfCurrentError();
    login.error = TextOfCurrentError();
  }
  if (login.user) {
    login.user.reset();
    GetAppVars().SetStr(kPersistentRegistryStatusVar, status);
  }
  if (login.failure == TVxLoginFailure::DataFileUnreadable) login.file = dataFile;
  ReportQuietFailure(LoginFailureText(name, login));
  return login;
}

std::unique_ptr<TVxUser> UserOrMemoryUser(const std::function<std::unique_ptr<TVxUser>()>& make) {
  try {
    return make();
  } catch (...) {
    // Whatever went wrong, the program goes on with the variables in memory, as when the
    // Windows directory could not be written.
  }
  return std::make_unique<TVxUser>("", "");
}

std::unique_ptr<TVxUser> CreateAutomaticUser(bool loginMode) {
  if (loginMode) return std::make_unique<TVxUser>("", "");
  return UserOrMemoryUser(
      [] { return std::make_unique<TVxUser>(ka::GetWindowsDir(), AutomaticUserName()); });
}

}  // namespace vx
