#pragma once

#include <string>
#include <string_view>

#include "ka/base/stream.h"

namespace plat {

class EFOpenError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

class EFCreateError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

// "Cannot open file \"path\". reason" and "Cannot create file \"path\". reason", the reason
// being the system's text for the error number (in English, whatever the locale).
std::string OpenErrorText(std::string_view path, int errorNumber);
std::string CreateErrorText(std::string_view path, int errorNumber);

// A stream over a file. Opening resolves the path without regard to case; creating truncates
// an existing file (or the existing file a link points to) or makes a new one, mode 0644 less
// the umask, never through a link: a dangling link in its place makes creation fail.
// Directories cannot be opened. Reading stops short only at the end of the file;
// a failing read raises ka::EReadError and a failing write ka::EWriteError, so a full disk is
// never taken for success.
class FileStream : public ka::Stream {
 public:
  enum class Mode { OpenRead, OpenReadWrite, Create };

  // Raises EFOpenError or EFCreateError with the texts above.
  FileStream(std::string_view path, Mode mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  // Positions before the start are taken as the start.
  int64_t Seek(int64_t offset, ka::SeekOrigin origin) override;
  int64_t Size() override;

  // The path as opened, case variants resolved ("/" separators).
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace plat
