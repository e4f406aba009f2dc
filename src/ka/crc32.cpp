#include "ka/crc32.h"

#include <array>

namespace ka {
namespace {

using CrcTable = std::array<uint32_t, 256>;

CrcTable MakeCrcTable() {
  CrcTable table{};
  for (uint32_t n = 0; n < table.size(); ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// Built on first use; the initialisation of a local static is thread-safe.
const CrcTable& Table() {
  static const CrcTable table = MakeCrcTable();
  return table;
}

}  // namespace

uint32_t Crc32(uint32_t crc, const void* buffer, size_t length) {
  const CrcTable& table = Table();
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  uint32_t c = ~crc;
  for (size_t i = 0; i < length; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

}  // namespace ka
