#include "ka/cipher_stream.h"

#include <algorithm>
#include <cstring>

#include "ka/cipher_keys.h"

namespace ka {

TKaCipherStream::TKaCipherStream(Stream& base, uint8_t method) : base_(base), method_(method) {
  if (method > 3) throw Exception(std::string(kUnknownCipherMethodText));
  workBuffer_.resize(kWorkBufferSize);
}

int64_t TKaCipherStream::Read(void* buffer, int64_t count) {
  // Taken before the read, which moves the base past the bytes that this position must describe.
  int64_t position = base_.Position();
  int64_t read = base_.Read(buffer, count);
  if (read > 0) DecipherBuffer(method_, position, buffer, read);
  return read;
}

int64_t TKaCipherStream::Write(const void* buffer, int64_t count) {
  const auto* source = static_cast<const uint8_t*>(buffer);
  int64_t position = base_.Position();
  int64_t total = 0;
  while (count > 0) {
    int64_t chunk = std::min(count, kWorkBufferSize);
    std::memcpy(workBuffer_.data(), source, static_cast<size_t>(chunk));
    EncipherBuffer(method_, position, workBuffer_.data(), chunk);
    int64_t written = std::max<int64_t>(base_.Write(workBuffer_.data(), chunk), 0);
    total += written;
    position += written;
    source += written;
    count -= written;
    if (written != chunk) break;
  }
  return total;
}

int64_t TKaCipherStream::Seek(int64_t offset, SeekOrigin origin) {
  return base_.Seek(offset, origin);
}

}  // namespace ka
