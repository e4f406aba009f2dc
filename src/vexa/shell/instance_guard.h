#pragma once

// The single-instance guard: a second start of a program file of the same name (in any
// directory) by the same user ends at once, silently, while the first runs. The guard is a lock
// file in the user's runtime directory named after the mutex text "TAVRIMEX/" and the upper-cased
// executable file name, with "/" replaced by "_"; it is held for the life of the process.

#include <string>
#include <string_view>

#include "platform/process/instance_lock.h"

namespace vx {

inline constexpr std::string_view kInstanceMutexPrefix = "TAVRIMEX/";

// "TAVRIMEX/" and the file name of the executable (without directory) in upper case.
std::string InstanceMutexName(std::string_view executablePath);

// The lock file's name for a mutex text.
std::string InstanceLockFileName(std::string_view mutexName);

// Takes the guard in the lock; false when another instance holds it. A runtime directory where
// no lock can be made gives no guard and true, as a failing mutex does.
bool IsFirstInstance(std::string_view executablePath, std::string_view runtimeDirectory,
                     plat::InstanceLock& lock);

// The guard of this process, held until it ends.
bool IsFirstInstance();

}  // namespace vx
