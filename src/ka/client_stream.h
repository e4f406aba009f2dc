#pragma once

#include <cstdint>

#include "ka/base/stream.h"

namespace ka {

// A window [start, start + size) over another stream, with a position of its own. Every read and
// write seeks the base first, so any number of windows over one base can be used in turn. The
// window owns nothing: freeing it leaves the base open.
class TKaClientStream : public Stream {
 public:
  // A negative size gives an empty window, and so does a negative start: a damaged directory
  // can never make a window reach before the base's beginning.
  TKaClientStream(Stream& base, int64_t start, int64_t size);

  // Reads no further than the window's end.
  int64_t Read(void* buffer, int64_t count) override;

  // Writes at the position; writing past the end moves the end (the window grows).
  int64_t Write(const void* buffer, int64_t count) override;

  // The new position is clamped to [0, size].
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override { return end_ - start_; }

  int64_t Start() const { return start_; }

 private:
  Stream& base_;
  int64_t start_;
  int64_t end_;
  int64_t position_ = 0;
};

}  // namespace ka
