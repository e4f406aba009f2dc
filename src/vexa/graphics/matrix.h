#pragma once

// A table of bytes that scripts query cell by cell, loaded from a run-length encoded 256-colour
// BMP made with the matrix palette (matrix_palette.h).
//
// The file, little-endian: "BM" at 0; the offset of the pixel data at 10 (it must lie inside
// the file); a 40-byte header at 14 with the width at 18 and the height at 22 (both above 0,
// the picture bottom-up), 1 plane at 26, 8 bits per pixel at 28 and compression 1 (RLE8) at 30;
// the 1024-byte palette at 54; the RLE8 data from the offset to the end. Other fields are
// ignored. The data must end with the end-of-bitmap code right after the last byte of the top
// row; rows ended early by an end-of-line code keep zeros, delta codes are refused, and a run
// that passes the end of a row goes on into the next row in memory (the row below, already
// decoded).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ka/base/stream.h"

namespace vx {

inline constexpr std::string_view kMatrixFormatErrorText =
    "Matrix: BMP is not in required format (RLE-compressed, 256-color with specific palette)";

// The most cells a matrix may have: what RLE8 can encode in any file a course would hold.
inline constexpr int64_t kMaxMatrixCells = int64_t{1} << 26;

class TVxMatrix {
 public:
  // Replaces the matrix with the one in the whole stream, read from its start. A stream too
  // short for the 14-byte file header raises the stream's read error, anything else that is
  // wrong kMatrixFormatErrorText; after a failure the matrix is empty.
  void LoadFromStream(ka::Stream& stream);

  // The byte at (col, row), row 0 being the top row; defaultValue outside the matrix.
  int32_t GetValue(int32_t col, int32_t row, int32_t defaultValue) const;

  void Clear();
  int32_t Cols() const { return cols_; }
  int32_t Rows() const { return rows_; }
  // Row-major: the byte of column c and row r is at c + r * Cols.
  const std::vector<uint8_t>& Data() const { return data_; }

 private:
  void Load(std::span<const uint8_t> file);

  int32_t cols_ = 0;
  int32_t rows_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace vx
