#pragma once

// Byte streams: the abstract stream that archives, cipher and window streams, files and memory
// blocks share, with the two errors every reader and writer raises.

#include <cstdint>

#include "ka/base/exception.h"

namespace ka {

class EReadError : public Exception {
 public:
  EReadError() : Exception("Stream read error") {}
};

class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
};

enum class SeekOrigin { Beginning, Current, End };

class Stream {
 public:
  virtual ~Stream() = default;

  // Reads or writes up to count bytes at the position and advances it; returns the number moved.
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;

  // Moves the position and returns the new one. Positions beyond the end are allowed.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

  virtual int64_t Size();

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Beginning); }

  // Bytes between the position and the end (0 when the position lies beyond it).
  int64_t Remaining();

  // Moves exactly count bytes or raises EReadError / EWriteError.
  void ReadBuffer(void* buffer, int64_t count);
  void WriteBuffer(const void* buffer, int64_t count);

  // Copies count bytes from source (count 0: the whole source from its start); returns the count.
  int64_t CopyFrom(Stream& source, int64_t count);
};

}  // namespace ka
