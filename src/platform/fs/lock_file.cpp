#include "platform/fs/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"

namespace plat {
namespace {

// Retries when the path was removed or replaced between opening and locking; each retry
// means another process released or took the file meanwhile.
constexpr int kMaxAttempts = 100;

using FileId = std::pair<dev_t, ino_t>;

FileId IdOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

std::mutex gHeldMutex;
std::set<FileId> gHeld;

bool HeldHere(const FileId& id) {
  std::lock_guard<std::mutex> guard(gHeldMutex);
  return gHeld.count(id) != 0;
}

}  // namespace

LockFile::LockFile(std::string_view path) {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    std::string resolved = ResolveForCreate(path);
    std::string native = NativePath(resolved);

    // Checked before opening: closing a second descriptor of a file would drop a POSIX lock
    // that this process holds on it.
    struct stat before;
    if (::lstat(native.c_str(), &before) == 0 && HeldHere(IdOf(before))) {
      throw ELockHeld(CreateErrorText(path, EWOULDBLOCK));
    }

    int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw EFCreateError(CreateErrorText(path, errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) throw ELockHeld(CreateErrorText(path, error));
      throw EFCreateError(CreateErrorText(path, error));
    }

    struct stat held;
    struct stat now;
    bool samePath = ::fstat(fd, &held) == 0 && ResolveForCreate(path) == resolved &&
                    ::stat(native.c_str(), &now) == 0 && IdOf(now) == IdOf(held);
    if (!samePath) {
      ::close(fd);
      continue;
    }
    if (::ftruncate(fd, 0) != 0) {
      int error = errno;
      ::close(fd);
      throw EFCreateError(CreateErrorText(path, error));
    }
    {
      std::lock_guard<std::mutex> guard(gHeldMutex);
      gHeld.insert(IdOf(held));
    }
    path_ = std::move(resolved);
    fd_ = fd;
    return;
  }
  throw ELockHeld(CreateErrorText(path, EWOULDBLOCK));
}

LockFile::~LockFile() { Release(); }

bool LockFile::Release() noexcept {
  if (fd_ < 0) return true;
  bool removed = ::unlink(NativePath(path_).c_str()) == 0;
  struct stat held;
  if (::fstat(fd_, &held) == 0) {
    std::lock_guard<std::mutex> guard(gHeldMutex);
    gHeld.erase(IdOf(held));
  }
  ::close(fd_);
  fd_ = -1;
  return removed;
}

}  // namespace plat
