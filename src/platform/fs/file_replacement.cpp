#include "platform/fs/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ka/base/stream.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"

namespace plat {
namespace {

int CreateReplacementFile(const std::string& nativeTemp, mode_t mode) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(nativeTemp.c_str(), kFlags, mode);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat st;
  if (::lstat(nativeTemp.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
    errno = EEXIST;
    return -1;
  }
  if (::unlink(nativeTemp.c_str()) != 0) return -1;
  return ::open(nativeTemp.c_str(), kFlags, mode);
}

// Makes the rename itself durable. Some file systems refuse to flush a directory; the new
// content is in place by then, so that is not reported as a failed replacement.
void FlushDirectory(const std::string& nativeDirectory) {
  int fd = ::open(nativeDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(std::string_view path, unsigned mode, ReplacedFileMode replaced)
    : target_(ResolveForCreate(path)),
      nativeTarget_(NativePath(target_)),
      nativeTemp_(NativePath(target_ + std::string(kReplaceTempSuffix))) {
  if (replaced == ReplacedFileMode::Set) {
    exactMode_ = mode;
  } else if (struct stat old; ::stat(nativeTarget_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    exactMode_ = old.st_mode & 07777;
  }
  fd_ = CreateReplacementFile(nativeTemp_, exactMode_.value_or(mode));
  if (fd_ < 0)
    throw EFCreateError(CreateErrorText(target_ + std::string(kReplaceTempSuffix), errno));
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(nativeTemp_.c_str());
}

void FileReplacement::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ka::EWriteError();
    done += static_cast<size_t>(n);
  }
}

void FileReplacement::Commit() {
  // The creation mode passed through the umask; an exact mode is set as it is.
  if (exactMode_ && ::fchmod(fd_, *exactMode_) != 0) throw ka::EWriteError();
  if (::fsync(fd_) != 0) throw ka::EWriteError();
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0 || ::rename(nativeTemp_.c_str(), nativeTarget_.c_str()) != 0)
    throw ka::EWriteError();
  committed_ = true;
  const std::string directory = ExtractFileDir(target_);
  FlushDirectory(NativePath(directory.empty() ? "." : directory));
}

}  // namespace plat
