#pragma once

// Writes matrix bitmaps for tests: a BMP file header, a 40-byte info header, a palette and
// the given RLE8 data, every checked field settable so that a test can break one of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vexa/graphics/matrix_palette.h"

namespace vx::test {

struct TMatrixBmpFields {
  int32_t width = 1;
  int32_t height = 1;
  uint16_t type = 0x4D42;  // "BM"
  uint32_t headerSize = 40;
  uint16_t planes = 1;
  uint16_t bitsPerPixel = 8;
  uint32_t compression = 1;  // RLE8
  std::array<uint8_t, kMatrixPaletteSize> palette = MatrixPalette();
  // Where the data starts; right after the palette unless set.
  std::optional<uint32_t> dataOffset;
};

inline void PutWord(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

inline void PutDoubleWord(std::string& out, uint32_t value) {
  PutWord(out, static_cast<uint16_t>(value & 0xFFFF));
  PutWord(out, static_cast<uint16_t>(value >> 16));
}

inline std::string MatrixBmp(const TMatrixBmpFields& fields, std::string_view rle) {
  constexpr uint32_t kDataStart = 14 + 40 + kMatrixPaletteSize;
  std::string out;
  PutWord(out, fields.type);
  PutDoubleWord(out, static_cast<uint32_t>(kDataStart + rle.size()));
  PutDoubleWord(out, 0);
  PutDoubleWord(out, fields.dataOffset.value_or(kDataStart));
  PutDoubleWord(out, fields.headerSize);
  PutDoubleWord(out, static_cast<uint32_t>(fields.width));
  PutDoubleWord(out, static_cast<uint32_t>(fields.height));
  PutWord(out, fields.planes);
  PutWord(out, fields.bitsPerPixel);
  PutDoubleWord(out, fields.compression);
  out.append(20, '\0');  // image size, resolution, colour counts: not read
  out.append(reinterpret_cast<const char*>(fields.palette.data()), fields.palette.size());
  out.append(rle);
  return out;
}

// RLE8 codes.
inline std::string RleRun(uint8_t count, uint8_t value) { return {static_cast<char>(count), static_cast<char>(value)}; }
inline std::string EndOfLine() { return RleRun(0, 0); }
inline std::string EndOfBitmap() { return RleRun(0, 1); }
inline std::string Delta(uint8_t dx, uint8_t dy) { return RleRun(0, 2) + RleRun(dx, dy); }
// An absolute run of 3 to 255 bytes, padded to an even length.
inline std::string Absolute(std::string_view bytes) {
  std::string out = RleRun(0, static_cast<uint8_t>(bytes.size()));
  out += bytes;
  if (bytes.size() % 2 != 0) out += '\0';
  return out;
}

}  // namespace vx::test
