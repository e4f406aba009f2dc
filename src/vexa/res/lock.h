#pragma once

// A learner's lock file (".lck"): held exclusively while the learner is logged in, so a second
// program instance, on this machine or another sharing the users directory, cannot log the same
// learner in; a second lock within this program is refused as well.

#include <memory>
#include <string>
#include <string_view>

namespace plat {
class LockFile;
}

namespace vx {

// Debug-log lines of a release that could not remove the file; the path goes between the two
// parts.
inline constexpr std::string_view kLockNotDeletedPrefix = "Could not delete lock file \"";
inline constexpr std::string_view kLockNotDeletedSuffix = "\".";
inline constexpr std::string_view kLockStillExistsPrefix = "Lock file \"";
inline constexpr std::string_view kLockStillExistsSuffix = "\" still exists.";

class TVxLock {
 public:
  // Creates (or takes over a stale) file and holds it. Raises the file system's create error
  // when another holder has it; no lock exists then.
  explicit TVxLock(std::string_view path);
  // Deletes the file and releases it. A file that could not be deleted, or that exists again
  // afterwards, is noted in the debug log; nothing raises.
  ~TVxLock();
  TVxLock(const TVxLock&) = delete;
  TVxLock& operator=(const TVxLock&) = delete;

  const std::string& Path() const;

 private:
  std::unique_ptr<plat::LockFile> file_;
};

}  // namespace vx
