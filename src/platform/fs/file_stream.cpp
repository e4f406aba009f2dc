/*
 * Unbuffered file access over a POSIX descriptor. The constructor turns the caller's 8-bit path
 * into a resolved one, opens it and leaves the descriptor in fd_ for the other methods. Read,
 * Write and Seek share the kernel's file position, so their order matters. A failed opening
 * becomes an exception whose text carries the path as the caller gave it, not the resolved one.
 */
#include "platform/fs/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace plat {
namespace {

std::string SystemErrorText(int errorNumber) {
  // strerrordesc_np gives null for a number it does not know, so such a number is shown as it is.
  const char* text = strerrordesc_np(errorNumber);
  return text ? std::string(text) : "Error " + std::to_string(errorNumber);
}

std::string FileErrorText(std::string_view verb, std::string_view path, int errorNumber) {
  std::string text = "Cannot ";
  text += verb;
  text += " file \"";
  text += path;
  text += "\". ";
  text += SystemErrorText(errorNumber);
  return text;
}

// Opens an existing file; -1 with errno set when it fails or names a directory.
int OpenExisting(const std::string& path, int flags) {
  int fd = ::open(NativePath(path).c_str(), flags | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  // A directory can be opened read-only, so the type is checked here, on the descriptor rather
  // than on the path.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = EISDIR;
    return -1;
  }
  return fd;
}

// A new file is made exclusively, so a link planted under the name is never followed; only an
// existing entry is truncated.
int CreateOrTruncate(const std::string& path) {
  std::string native = NativePath(path);
  int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // O_EXCL also gives EEXIST for a dangling link; OpenExisting passes no O_CREAT, so it then fails
  // instead of creating the target.
  if (fd >= 0 || errno != EEXIST) return fd;
  return OpenExisting(path, O_RDWR | O_TRUNC);
}

}  // namespace

std::string OpenErrorText(std::string_view path, int errorNumber) {
  return FileErrorText("open", path, errorNumber);
}

std::string CreateErrorText(std::string_view path, int errorNumber) {
  return FileErrorText("create", path, errorNumber);
}

FileStream::FileStream(std::string_view path, Mode mode) {
  if (mode == Mode::Create) {
    path_ = ResolveForCreate(path);
    fd_ = CreateOrTruncate(path_);
    if (fd_ < 0) throw EFCreateError(CreateErrorText(path, errno));
    return;
  }
  std::optional<std::string> existing = ResolveExisting(path);
  // ResolveExisting reports no errno, so the reason is supplied here.
  if (!existing) throw EFOpenError(OpenErrorText(path, ENOENT));
  path_ = *existing;
  fd_ = OpenExisting(path_, mode == Mode::OpenRead ? O_RDONLY : O_RDWR);
  if (fd_ < 0) throw EFOpenError(OpenErrorText(path, errno));
}

FileStream::~FileStream() { ::close(fd_); }

int64_t FileStream::Read(void* buffer, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, static_cast<size_t>(count - done));
    // Zero means the end of the file; a merely short read goes round the loop again for the rest.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ka::EReadError();
    }
    done += n;
  }
  return done;
}

int64_t FileStream::Write(const void* buffer, int64_t count) {
  int64_t done = 0;
  while (done < count) {
    ssize_t n =
        ::write(fd_, static_cast<const char*>(buffer) + done, static_cast<size_t>(count - done));
    if (n < 0) {
      // An interrupted call has transferred nothing, so the same remainder is tried again.
      if (errno == EINTR) continue;
      throw ka::EWriteError();
    }
    done += n;
  }
  return done;
}

int64_t FileStream::Seek(int64_t offset, ka::SeekOrigin origin) {
  int64_t base = 0;
  if (origin == ka::SeekOrigin::Current) base = ::lseek(fd_, 0, SEEK_CUR);
  if (origin == ka::SeekOrigin::End) base = Size();
  // The target is made absolute first so that it can be clamped: from position 10, an offset of
  // -25 gives -15 and lands on 0, where a relative lseek would fail.
  off_t position = ::lseek(fd_, std::max<int64_t>(base + offset, 0), SEEK_SET);
  if (position < 0) throw ka::EReadError();
  return position;
}

int64_t FileStream::Size() {
  struct stat st;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) return st.st_size;
  // Devices have no size of their own: ask the position of their end.
  off_t position = ::lseek(fd_, 0, SEEK_CUR);
  off_t end = ::lseek(fd_, 0, SEEK_END);
  ::lseek(fd_, position, SEEK_SET);
  // A failed lseek leaves -1 in end, which is given as size 0.
  return std::max<int64_t>(end, 0);
}

}  // namespace plat
