#include "ka/client_stream.h"

#include <algorithm>

namespace ka {

TKaClientStream::TKaClientStream(Stream& base, int64_t start, int64_t size)
    : base_(base), start_(std::max<int64_t>(start, 0)), end_(start_) {
  if (start >= 0 && size > 0) end_ = start_ + size;
}

int64_t TKaClientStream::Read(void* buffer, int64_t count) {
  // In a window of 100 bytes at position 90, a request for 30 becomes 10; at the end it becomes 0
  // and the base is not touched.
  count = std::min(count, end_ - (start_ + position_));
  if (count <= 0) return 0;
  base_.Seek(start_ + position_, SeekOrigin::Beginning);
  int64_t read = std::max<int64_t>(base_.Read(buffer, count), 0);
  position_ += read;
  return read;
}

int64_t TKaClientStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  base_.Seek(start_ + position_, SeekOrigin::Beginning);
  int64_t written = std::max<int64_t>(base_.Write(buffer, count), 0);
  position_ += written;
  end_ = std::max(end_, start_ + position_);
  return written;
}

int64_t TKaClientStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t size = end_ - start_;
  int64_t from = origin == SeekOrigin::Beginning ? 0
                 : origin == SeekOrigin::Current ? position_
                                                 : size;
  // Both from and the result lie in [0, size], so clamping the offset first cannot overflow.
  position_ = std::clamp<int64_t>(from + std::clamp<int64_t>(offset, -size, size), 0, size);
  return position_;
}

}  // namespace ka
