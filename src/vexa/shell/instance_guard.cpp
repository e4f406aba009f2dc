#include "vexa/shell/instance_guard.h"

#include <algorithm>

#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace vx {

std::string InstanceMutexName(std::string_view executablePath) {
  return std::string(kInstanceMutexPrefix) +
         plat::AnsiUpperCase(plat::ExtractFileName(executablePath));
}

std::string InstanceLockFileName(std::string_view mutexName) {
  std::string name(mutexName);
  // A slash left in the name would be taken as a directory separator when the path is joined.
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

bool IsFirstInstance(std::string_view executablePath, std::string_view runtimeDirectory,
                     plat::InstanceLock& lock) {
  const std::string path =
      plat::JoinPath(runtimeDirectory, InstanceLockFileName(InstanceMutexName(executablePath)));
  return lock.Acquire(path) != plat::InstanceLock::Result::HeldElsewhere;
}

bool IsFirstInstance() {
  // Static, so that the lock outlives this call.
  static plat::InstanceLock lock;
  return IsFirstInstance(plat::ExecutablePath(), plat::RuntimeDirectory(), lock);
}

}  // namespace vx
