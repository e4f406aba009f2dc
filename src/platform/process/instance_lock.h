#pragma once

// A lock that one process of a user holds for its whole life: the single-instance guard. It is
// an advisory lock on a file in the user's runtime directory; the kernel releases it when the
// process ends, however it ends, so a crashed instance never blocks the next start. The file
// itself stays (removing it would race with a starting instance) and holds nothing.

#include <string>
#include <string_view>

namespace plat {

class InstanceLock {
 public:
  enum class Result {
    Acquired,       // this process holds the lock now
    HeldElsewhere,  // another holder has it
    Unavailable,    // the file cannot be made or locked (a missing or read-only directory)
  };

  InstanceLock() = default;
  // Gives the lock up.
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Creates the file (mode 0600, never through a link) and takes the lock without waiting.
  // Another object of this process that holds the lock counts as another holder; an object that
  // holds it already keeps it.
  Result Acquire(std::string_view path);

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace plat
