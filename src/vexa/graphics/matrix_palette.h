#pragma once

// The palette that matrix bitmaps are made with, and the check value the matrix reader compares
// a bitmap's palette with. Entry i is the grey (i, i, i), so that a matrix picture shows each
// cell's byte as its brightness. Test fixtures write the same palette.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

inline constexpr size_t kMatrixPaletteEntries = 256;
// Each entry is blue, green, red and a reserved 0, as a BMP stores it.
inline constexpr size_t kMatrixPaletteSize = 4 * kMatrixPaletteEntries;

// CRC-32 of the kMatrixPaletteSize bytes of MatrixPalette().
inline constexpr uint32_t kMatrixPaletteCrc = 0xDA118236;

constexpr std::array<uint8_t, kMatrixPaletteSize> MatrixPalette() {
  std::array<uint8_t, kMatrixPaletteSize> palette{};
  for (size_t i = 0; i < kMatrixPaletteEntries; ++i) {
    palette[4 * i] = static_cast<uint8_t>(i);
    palette[4 * i + 1] = static_cast<uint8_t>(i);
    palette[4 * i + 2] = static_cast<uint8_t>(i);
  }
  return palette;
}

}  // namespace vx
