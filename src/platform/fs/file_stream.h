#pragma once

#include <string>
#include <string_view>

#include "ka/stream.h"

namespace plat {

class EFOpenError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

class EFCreateError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

// A stream over a file. Opening resolves the path without regard to case; creating truncates
// or makes the file (mode 0644, links not followed for new files).
class FileStream : public ka::Stream {
 public:
  enum class Mode { OpenRead, OpenReadWrite, Create };

  // Raises EFOpenError ("Cannot open file \"path\". reason") or EFCreateError
  // ("Cannot create file \"path\". reason").
  FileStream(std::string_view path, Mode mode);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, ka::SeekOrigin origin) override;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace plat
