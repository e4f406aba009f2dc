#pragma once

// An exclusive lock on a file, held while the object lives, against other processes and against
// this one. The lock is the held handle, not the file's presence: a file left behind by a crash
// is held by nobody and is simply taken over.
//
// On Linux the lock is flock() on the open file. It is taken before the file is touched (an
// existing file is truncated only once the lock is held), the path is checked to still name the
// locked file afterwards (so a file removed by its last holder meanwhile is never locked), and
// the release removes the file while still holding it. Locks held by this process are also
// listed in the process, because on network file systems flock() locks of one process do not
// exclude each other.

#include <string>
#include <string_view>

#include "platform/fs/file_stream.h"

namespace plat {

// The create error of a lock that another holder, in this or another process, has.
class ELockHeld : public EFCreateError {
 public:
  using EFCreateError::EFCreateError;
};

class LockFile {
 public:
  // Creates or takes over the file (found without regard to case; links are not followed) and
  // locks it. Raises ELockHeld when another holder has it, and EFCreateError when it cannot be
  // created or locked for another reason.
  explicit LockFile(std::string_view path);
  // Releases when Release was not called; never raises.
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Removes the file and gives up the lock; false when the file could not be removed. Later
  // calls do nothing and return true.
  bool Release() noexcept;

  // The path as locked, case variants resolved ("/" separators).
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace plat
