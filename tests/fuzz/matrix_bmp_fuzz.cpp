// Loads matrix bitmaps from arbitrary bytes. Half the inputs are taken as whole files; the other
// half as a size and RLE8 data behind a valid header and palette, so that the decoder itself is
// reached. Only the stream's read error and the format error may escape the reader; a loaded
// matrix must hold exactly its cells, and a failed load must leave it empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "support/matrix_bmp_writer.h"
#include "vexa/graphics/matrix.h"

namespace {

std::string FileFor(std::string_view input) {
  if (input.empty() || (input[0] & 1) == 0 || input.size() < 5) return std::string(input);
  vx::test::TMatrixBmpFields fields;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(input[i]); };
  // Sizes up to 1024 x 1024 either way, 0 included, so that the size checks are met too.
  fields.width = (byte(1) | byte(2) << 8) % 1025;
  fields.height = (byte(3) | byte(4) << 8) % 1025;
  return vx::test::MatrixBmp(fields, input.substr(5));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ka::MemoryStream stream(FileFor({reinterpret_cast<const char*>(data), size}));
  vx::TVxMatrix matrix;
  try {
    matrix.LoadFromStream(stream);
  } catch (const ka::Exception&) {
    if (matrix.Cols() != 0 || matrix.Rows() != 0 || !matrix.Data().empty()) __builtin_trap();
    return 0;
  }
  const int64_t cells = int64_t{matrix.Cols()} * matrix.Rows();
  if (matrix.Cols() <= 0 || matrix.Rows() <= 0 || cells > vx::kMaxMatrixCells) __builtin_trap();
  if (static_cast<int64_t>(matrix.Data().size()) != cells) __builtin_trap();
  if (matrix.GetValue(matrix.Cols() - 1, matrix.Rows() - 1, -1) != matrix.Data().back()) __builtin_trap();
  if (matrix.GetValue(matrix.Cols(), 0, -1) != -1 || matrix.GetValue(0, matrix.Rows(), -1) != -1) __builtin_trap();
  return 0;
}
