#include "vexa/graphics/matrix.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "ka/crc32.h"
#include "vexa/graphics/matrix_palette.h"

namespace vx {
namespace {

// Offsets of the fields the reader checks.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kDataOffsetField = 10;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kInfoHeader = 14;
constexpr size_t kWidthField = 18;
constexpr size_t kHeightField = 22;
constexpr size_t kPlanesField = 26;
constexpr size_t kBitsPerPixelField = 28;
constexpr size_t kCompressionField = 30;
constexpr size_t kPalette = kInfoHeader + kInfoHeaderSize;

constexpr uint16_t kBitmapFileType = 0x4D42;  // "BM"
constexpr uint32_t kRle8Compression = 1;

// Each code of RLE8 data takes two bytes and a run code covers at most 255 cells.
constexpr int64_t kBytesPerCode = 2;
constexpr int64_t kMaxRunLength = 255;

// The RLE8 escape codes that follow a 0 count.
constexpr uint8_t kEndOfLine = 0;
constexpr uint8_t kEndOfBitmap = 1;
constexpr uint8_t kDelta = 2;

[[noreturn]] void FormatError() { throw ka::Exception(std::string(kMatrixFormatErrorText)); }

uint16_t Word(std::span<const uint8_t> file, size_t at) {
  return static_cast<uint16_t>(file[at] | file[at + 1] << 8);
}

uint32_t DoubleWord(std::span<const uint8_t> file, size_t at) {
  return static_cast<uint32_t>(file[at]) | static_cast<uint32_t>(file[at + 1]) << 8 |
         static_cast<uint32_t>(file[at + 2]) << 16 | static_cast<uint32_t>(file[at + 3]) << 24;
}

int32_t Signed(uint32_t value) { return static_cast<int32_t>(value); }

// Decodes bottom-up RLE8 data into rows x cols cells; false for data that breaks a rule.
bool DecodeRle8(std::span<const uint8_t> file, size_t from, int64_t cols, int64_t rows,
                std::vector<uint8_t>& cells) {
  const int64_t total = cols * rows;
  size_t in = from;
  int64_t row = rows - 1;
  int64_t out = row * cols;
  while (true) {
    if (file.size() - in < 2) return false;
    const uint8_t count = file[in];
    const uint8_t value = file[in + 1];
    in += 2;
    if (count > 0) {
      if (out + count > total) return false;
      std::fill_n(cells.begin() + out, count, value);
      out += count;
      continue;
    }
    switch (value) {
      case kEndOfLine:
        if (--row < 0) return false;
        out = row * cols;
        break;
      case kEndOfBitmap:
        // Only right after the last byte of the top row.
        return row == 0 && out == cols;
      case kDelta: return false;
      default: {
        const size_t length = value;
        const size_t padded = length + length % 2;
        if (file.size() - in < padded || out + static_cast<int64_t>(length) > total) return false;
        std::memcpy(cells.data() + out, file.data() + in, length);
        out += static_cast<int64_t>(length);
        in += padded;
        break;
      }
    }
  }
}

}  // namespace

void TVxMatrix::Clear() {
  cols_ = 0;
  rows_ = 0;
  data_.clear();
  data_.shrink_to_fit();
}

void TVxMatrix::LoadFromStream(ka::Stream& stream) {
  Clear();
  ka::MemoryStream copy;
  copy.CopyFrom(stream, 0);
  const std::string& bytes = copy.Bytes();
  try {
    Load({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  } catch (...) {
    Clear();
    throw;
  }
}

void TVxMatrix::Load(std::span<const uint8_t> file) {
  if (file.size() < kFileHeaderSize) throw ka::EReadError();
  if (Word(file, 0) != kBitmapFileType) FormatError();
  if (file.size() < kInfoHeader + kInfoHeaderSize) FormatError();
  if (DoubleWord(file, kInfoHeader) != kInfoHeaderSize) FormatError();
  const int32_t width = Signed(DoubleWord(file, kWidthField));
  const int32_t height = Signed(DoubleWord(file, kHeightField));
  if (width <= 0 || height <= 0) FormatError();
  if (Word(file, kPlanesField) != 1 || Word(file, kBitsPerPixelField) != 8) FormatError();
  if (DoubleWord(file, kCompressionField) != kRle8Compression) FormatError();
  if (file.size() < kPalette + kMatrixPaletteSize) FormatError();
  if (ka::Crc32(0, file.data() + kPalette, kMatrixPaletteSize) != kMatrixPaletteCrc) FormatError();
  const uint32_t dataOffset = DoubleWord(file, kDataOffsetField);
  if (dataOffset >= file.size()) FormatError();

  // Refuse sizes the data cannot encode before anything is allocated: every row needs a code,
  // a code covers at most 255 cells, and no course matrix comes near the cap.
  const int64_t codes = static_cast<int64_t>(file.size() - dataOffset) / kBytesPerCode;
  if (height > codes || width > kMaxRunLength * codes || int64_t{width} * height > kMaxMatrixCells)
    FormatError();

  std::vector<uint8_t> cells(static_cast<size_t>(int64_t{width} * height), 0);
  if (!DecodeRle8(file, dataOffset, width, height, cells)) FormatError();
  cols_ = width;
  rows_ = height;
  data_ = std::move(cells);
}

int32_t TVxMatrix::GetValue(int32_t col, int32_t row, int32_t defaultValue) const {
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return defaultValue;
  return data_[static_cast<size_t>(col + int64_t{row} * cols_)];
}

}  // namespace vx
