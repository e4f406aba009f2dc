#pragma once

// A user of the program and the store of the user's variables. A user with a directory or a
// name keeps them in files: the stem is the directory and the name, the lock file the stem with
// ".lck", the data file the stem with ".vxr" and the session log the stem with ".log". The files
// are found without regard to case, and the lock is taken on the name in lower case, so "Anna"
// and "anna" are one learner with one lock. A user with neither keeps the variables in memory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vexa/res/lock.h"
#include "vexa/res/reg.h"

namespace vx {

// Application variable: "1" while the current user's variables are stored on disk, else "0".
inline constexpr std::string_view kPersistentRegistryStatusVar = "_persistentRegistryStatus";

// The automatic user's name is this prefix and the executable's name without extension in
// lower case.
inline constexpr std::string_view kAutomaticUserPrefix = "tavrimex_";

class TVxUser {
 public:
  // With files: takes the lock, then loads or starts the data file. When that fails nothing is
  // left (a lock taken is released and its file deleted), the error reaches the caller and
  // "_persistentRegistryStatus" keeps its value; on success it says whether the user has files.
  // A name that is not a safe file name (users_directory.h) raises the file system's create
  // error.
  TVxUser(std::string_view directory, std::string_view name);
  // Frees the store, then the lock (which deletes the lock file). The data file is current.
  ~TVxUser();
  TVxUser(const TVxUser&) = delete;
  TVxUser& operator=(const TVxUser&) = delete;

  std::string GetBasePath() const { return stem_; }
  bool HasFiles() const { return lock_ != nullptr; }
  const std::string& Directory() const { return directory_; }
  const std::string& Name() const { return name_; }

  TVxReg& Store() { return *store_; }
  const TVxReg& Store() const { return *store_; }

 private:
  std::string directory_;
  std::string name_;
  std::string stem_;
  // Declared before the store, so the store goes first.
  std::unique_ptr<TVxLock> lock_;
  std::unique_ptr<TVxReg> store_;
};

// Why a learner could not log in.
enum class TVxLoginFailure {
  None,
  // The lock file is held: the learner is logged on already, in another session or in this one.
  LockHeld,
  // The data file is damaged or cannot be read; it is left as it is.
  DataFileUnreadable,
  // Anything else: a refused name, a missing or read-only users directory, a data file that
  // cannot be written.
  Other,
};

// A login: the learner, or why there is none and what the file and the error were.
struct TVxLogin {
  std::unique_ptr<TVxUser> user;
  TVxLoginFailure failure = TVxLoginFailure::None;
  std::string file;
  std::string error;
};

// The report of a failed login: 'Login of "name" failed', the cause's text (none for the other
// failures), ': "file". ' and the error's own text.
inline constexpr std::string_view kLoginFailedPrefix = "Login of \"";
inline constexpr std::string_view kLoginFailedSuffix = "\" failed";
inline constexpr std::string_view kLoginLockHeldText = ", locked by another session";
inline constexpr std::string_view kLoginDataFileUnreadableText =
    ", data file unreadable and left as it is";

// A learner logging in by name in the users directory (GetUsersDir); a name that IsLearnerName
// refuses never becomes a file. A learner who has no data file yet gets an empty one at once, so
// that the learner is listed from this login on, whether or not the course stores anything.
// Never raises: a failure comes back with its cause, which also goes with the file's name to
// standard error and to the debug log (ReportQuietFailure).
TVxLogin LogInLearner(std::string_view name);

// The user that make gives, or a user in memory when making it fails in any way.
std::unique_ptr<TVxUser> UserOrMemoryUser(const std::function<std::unique_ptr<TVxUser>()>& make);

// The user the program starts with: outside the login mode the automatic user, whose files lie in
// the program's data directory (which stands in for the Windows directory); in the login mode,
// or when the automatic user cannot be created, a user in memory only.
std::unique_ptr<TVxUser> CreateAutomaticUser(bool loginMode);

}  // namespace vx
