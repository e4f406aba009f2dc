#pragma once

#include <string>
#include <vector>

#include "ka/base/stream.h"

namespace ka {

// A stream over a growable block of memory that it owns.
class MemoryStream : public Stream {
 public:
  MemoryStream() = default;
  explicit MemoryStream(std::string bytes);

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

  const std::string& Bytes() const { return bytes_; }
  const char* Data() const { return bytes_.data(); }
  void Clear();

 private:
  std::string bytes_;
  int64_t position_ = 0;
};

}  // namespace ka
