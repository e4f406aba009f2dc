#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"
#include "ka/base/stream.h"

namespace ka {

// Raised for a cipher method the system does not know (above 3).
inline constexpr std::string_view kUnknownCipherMethodText = "Error #2719";

// A stream over another that deciphers what it reads and enciphers what it writes, each byte
// keyed by its absolute position in the base stream (cipher_keys.h). Seeking moves the base.
class TKaCipherStream : public Stream {
 public:
  static constexpr int64_t kWorkBufferSize = 65536;

  // Raises kUnknownCipherMethodText for a method above 3. The base stays the caller's.
  TKaCipherStream(Stream& base, uint8_t method);

  int64_t Read(void* buffer, int64_t count) override;

  // Enciphers through the work buffer in chunks of at most kWorkBufferSize bytes, so the caller's
  // bytes stay unchanged and no write allocates; stops at the first short write of the base.
  int64_t Write(const void* buffer, int64_t count) override;

  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return base_.Size(); }

  uint8_t Method() const { return method_; }

 private:
  Stream& base_;
  uint8_t method_;
  std::vector<uint8_t> workBuffer_;
};

}  // namespace ka
