#include "vexa/res/lock.h"

#include "platform/fs/file_system.h"
#include "platform/fs/lock_file.h"
#include "vexa/core/debug_log.h"

namespace vx {

TVxLock::TVxLock(std::string_view path) : file_(std::make_unique<plat::LockFile>(path)) {}

TVxLock::~TVxLock() {
  const std::string& path = file_->Path();
  if (!file_->Release()) {
    TryWriteDebugLog(std::string(kLockNotDeletedPrefix) + path +
                     std::string(kLockNotDeletedSuffix));
  }
  if (plat::FileExists(path)) {
    TryWriteDebugLog(std::string(kLockStillExistsPrefix) + path +
                     std::string(kLockStillExistsSuffix));
  }
}

const std::string& TVxLock::Path() const { return file_->Path(); }

}  // namespace vx
