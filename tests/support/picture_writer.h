#pragma once

// Picture files for tests and benchmarks: JPEGs encoded by libjpeg from pixels given here, and
// Windows bitmap files laid out from headers and pixel bytes given by the test.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa_test {

enum class JpegPixels { Rgb, Grey, Cmyk };

// pixels holds width x height pixels of 3 (Rgb), 1 (Grey) or 4 (Cmyk, written as given after an
// Adobe marker) bytes, row by row from the top.
std::string EncodeJpeg(int width, int height, JpegPixels kind, const std::string& pixels, int quality = 95);

struct BmpSpec {
  int32_t width = 0;
  int32_t height = 0;  // rows; written negated for a top-down picture
  bool topDown = false;
  uint16_t bits = 24;
  uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  bool coreHeader = false;   // the 12-byte header with 3-byte palette entries
  std::vector<uint32_t> palette;  // $00RRGGBB
  std::array<uint32_t, 3> masks{};  // red, green, blue, after an info header when compression is 3
  std::string pixels;  // the pixel data exactly as stored in the file, padding included
};

std::string WriteBmp(const BmpSpec& spec);

// A 24-bit bitmap of frames side by side, each frameWidth x height pixels of one colour
// ($00BBGGRR, as the engine writes colours): a sprite's picture strip.
std::string WriteFrameStripBmp(const std::vector<uint32_t>& frameColours, int frameWidth, int height);

}  // namespace vexa_test
