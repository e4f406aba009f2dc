#pragma once

// CRC-32 of ISO 3309 / ITU-T V.42, the one zlib and PNG use: reflected polynomial 0xEDB88320,
// register inverted before and after. Stored schedule keys depend on it, so it must stay exact.

#include <cstddef>
#include <cstdint>

namespace ka {

// Continues the checksum crc over length bytes of buffer: Crc32(0, data) is the CRC-32 of the
// data, Crc32(Crc32(0, a), b) that of a followed by b. An empty buffer returns crc unchanged.
uint32_t Crc32(uint32_t crc, const void* buffer, size_t length);

}  // namespace ka
