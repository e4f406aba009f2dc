#include "ka/stream_utils.h"

#include <limits>

namespace ka {

int32_t ReadStreamInt(Stream& stream) {
  unsigned char bytes[4];
  stream.ReadBuffer(bytes, sizeof bytes);
  // Byte 0 is the lowest: 01 02 00 00 reads as 1 + 2 * 256 = 513.
  uint32_t value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                   uint32_t{bytes[3]} << 24;
  return static_cast<int32_t>(value);
}

void WriteStreamInt(Stream& stream, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                            static_cast<unsigned char>(bits >> 16),
                            static_cast<unsigned char>(bits >> 24)};
  stream.WriteBuffer(bytes, sizeof bytes);
}

std::string ReadStreamString(Stream& stream) {
  int32_t length = ReadStreamInt(stream);
  if (length <= 0) return {};
  if (length > stream.Remaining()) throw EReadError();
  std::string text(static_cast<size_t>(length), '\0');
  stream.ReadBuffer(text.data(), length);
  return text;
}

void WriteStreamString(Stream& stream, std::string_view text) {
  // Checked before the length goes out, so a refused text leaves the stream untouched.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EWriteError();
  WriteStreamInt(stream, static_cast<int32_t>(text.size()));
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace ka
