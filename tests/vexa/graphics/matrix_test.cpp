#include "vexa/graphics/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ka/base/memory_stream.h"
#include "ka/crc32.h"
#include "support/matrix_bmp_writer.h"
#include "vexa/graphics/matrix_palette.h"

namespace vx {
namespace {

using test::Absolute;
using test::Delta;
using test::EndOfBitmap;
using test::EndOfLine;
using test::MatrixBmp;
using test::RleRun;
using test::TMatrixBmpFields;

// The other fields keep their defaults, which describe a file that loads once the codes fit the
// size.
TMatrixBmpFields Size(int32_t width, int32_t height) {
  TMatrixBmpFields fields;
  fields.width = width;
  fields.height = height;
  return fields;
}

// The matrix row by row from the top, each cell as a number.
std::vector<std::vector<int>> Rows(const TVxMatrix& matrix) {
  std::vector<std::vector<int>> rows;
  for (int32_t r = 0; r < matrix.Rows(); ++r) {
    std::vector<int> row;
    // Cells are bytes, so -1 cannot be a cell value and would reveal a position wrongly taken to
    // be outside.
    for (int32_t c = 0; c < matrix.Cols(); ++c) row.push_back(matrix.GetValue(c, r, -1));
    rows.push_back(row);
  }
  return rows;
}

TEST(MatrixPalette, ItsCheckValueIsItsCrc) {
  const auto palette = MatrixPalette();
  // Ties the constant to the table: a change to one without the other fails here.
  EXPECT_EQ(ka::Crc32(0, palette.data(), palette.size()), kMatrixPaletteCrc);
  // A palette entry takes four bytes, so entry 200 starts at byte 800. Its first byte equals its
  // index and its fourth is zero.
  EXPECT_EQ(palette[4 * 200], 200);
  EXPECT_EQ(palette[4 * 200 + 3], 0);
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
struct GoodCase {
  const char* name;
  TMatrixBmpFields fields;
  std::string rle;
  std::vector<std::vector<int>> expected;  // top row first
};

class MatrixLoadTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(MatrixLoadTest, DecodesBottomUp) {
  ka::MemoryStream stream(MatrixBmp(GetParam().fields, GetParam().rle));
  stream.Seek(0, ka::SeekOrigin::End);  // read from the start whatever the position
  TVxMatrix matrix;
  matrix.LoadFromStream(stream);
  EXPECT_EQ(Rows(matrix), GetParam().expected);
}

TMatrixBmpFields OffsetPastJunk() {
  TMatrixBmpFields fields = Size(2, 1);
  // The file header takes 14 bytes and the info header 40, followed by the palette. The 3 extra
  // bytes skip the "xyz" that the case puts before its codes.
  fields.dataOffset = 14 + 40 + kMatrixPaletteSize + 3;
  return fields;
}

// In the case of the run past the row end, the codes first fill the bottom row with 1, 1. The run
// of three 5s then fills the middle row, and its third cell lands on the first cell of the row
// below, making that 5, 1. The end of line still moves up from the row where the run began, so the
// 8s fill the top row.
INSTANTIATE_TEST_SUITE_P(
    Matrix, MatrixLoadTest,
    ::testing::Values(
        GoodCase{"TwoByTwo", Size(2, 2), RleRun(2, 7) + EndOfLine() + RleRun(2, 9) + EndOfBitmap(), {{9, 9}, {7, 7}}},
        GoodCase{"ShortRowsKeepZeros", Size(3, 2), RleRun(1, 5) + EndOfLine() + RleRun(3, 9) + EndOfBitmap(),
                 {{9, 9, 9}, {5, 0, 0}}},
        GoodCase{"RunsFollowOneAnother", Size(4, 1), RleRun(1, 1) + RleRun(3, 2) + EndOfBitmap(), {{1, 2, 2, 2}}},
        GoodCase{"AbsoluteRunOfThreeIsPadded", Size(3, 1), Absolute("\x01\x02\x03") + EndOfBitmap(), {{1, 2, 3}}},
        GoodCase{"AbsoluteRunOfFourIsNot", Size(4, 1), Absolute("\x01\x02\x03\x04") + EndOfBitmap(),
                 {{1, 2, 3, 4}}},
        GoodCase{"ARunPastTheRowEndGoesOnIntoTheRowBelow", Size(2, 3),
                 RleRun(2, 1) + EndOfLine() + RleRun(3, 5) + EndOfLine() + RleRun(2, 8) + EndOfBitmap(),
                 {{8, 8}, {5, 5}, {5, 1}}},
        GoodCase{"BytesAfterTheEndAreIgnored", Size(1, 1), RleRun(1, 4) + EndOfBitmap() + "junk", {{4}}},
        GoodCase{"TheDataOffsetIsUsedAsItStands", OffsetPastJunk(), "xyz" + RleRun(2, 6) + EndOfBitmap(), {{6, 6}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file is a function rather than a string, so it is built when its test runs and not when the
// cases are registered.
struct BadCase {
  const char* name;
  std::function<std::string()> file;
};

class MatrixRefuseTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(MatrixRefuseTest, RefusesWithTheFormatErrorAndIsLeftEmpty) {
  TVxMatrix matrix;
  // A good matrix is loaded first; otherwise the checks for emptiness at the end would pass even
  // if a refused load left the old cells in place.
  ka::MemoryStream good(MatrixBmp(Size(1, 1), RleRun(1, 3) + EndOfBitmap()));
  matrix.LoadFromStream(good);
  ASSERT_EQ(matrix.Cols(), 1);
  ka::MemoryStream stream(GetParam().file());
  try {
    matrix.LoadFromStream(stream);
    // FAIL returns from the test at once, so the checks below run just after a refusal.
    FAIL() << "loaded";
  } catch (const ka::Exception& error) {
    EXPECT_EQ(error.Message(), kMatrixFormatErrorText);
  }
  EXPECT_EQ(matrix.Cols(), 0);
  EXPECT_EQ(matrix.Rows(), 0);
  EXPECT_TRUE(matrix.Data().empty());
  EXPECT_EQ(matrix.GetValue(0, 0, -7), -7);
}

// The default codes fill the single cell and end the bitmap, so the changed field is the one
// reason for a refusal.
std::string WithField(std::function<void(TMatrixBmpFields&)> change, std::string rle = RleRun(1, 1) + EndOfBitmap()) {
  TMatrixBmpFields fields = Size(1, 1);
  change(fields);
  return MatrixBmp(fields, rle);
}

std::string TwoByTwo(std::string rle) { return MatrixBmp(Size(2, 2), rle); }

// A well-formed matrix of zeros, each row in runs of 255 cells.
std::string WellFormed(int32_t width, int32_t height) {
  std::string row;
  // A run's length is stored in one byte, hence the limit of 255: a row of 1000 cells becomes
  // three runs of 255 and one of 235.
  for (int32_t left = width; left > 0; left -= 255) row += RleRun(static_cast<uint8_t>(std::min(left, 255)), 0);
  std::string rle;
  // The last row takes the end of the bitmap in place of an end of line, because having both is
  // refused.
  for (int32_t r = 0; r < height; ++r) rle += row + (r + 1 < height ? EndOfLine() : EndOfBitmap());
  return MatrixBmp(Size(width, height), rle);
}

// A lower row may stop early and keep zeros, but the top row must be filled exactly and be
// followed directly by the end of the bitmap. The length 4 given with the raw string is needed
// because it starts with a zero byte; its code announces five cells and two bytes follow. The
// offset at the end is the file's exact length, since the default codes take four bytes.
INSTANTIATE_TEST_SUITE_P(
    Matrix, MatrixRefuseTest,
    ::testing::Values(
        BadCase{"EndOfLineBeforeEndOfBitmap",
                [] { return TwoByTwo(RleRun(2, 7) + EndOfLine() + RleRun(2, 9) + EndOfLine() + EndOfBitmap()); }},
        BadCase{"TopRowOneByteShort",
                [] { return TwoByTwo(RleRun(2, 7) + EndOfLine() + RleRun(1, 9) + EndOfBitmap()); }},
        BadCase{"EndOfBitmapBeforeTheTopRow", [] { return TwoByTwo(RleRun(2, 7) + EndOfBitmap()); }},
        BadCase{"TopRowTooLong", [] { return TwoByTwo(RleRun(2, 7) + EndOfLine() + RleRun(3, 9) + EndOfBitmap()); }},
        BadCase{"RunPastTheLastCell", [] { return MatrixBmp(Size(2, 1), RleRun(3, 1) + EndOfBitmap()); }},
        BadCase{"AbsoluteRunPastTheLastCell", [] { return MatrixBmp(Size(2, 1), Absolute("abc") + EndOfBitmap()); }},
        BadCase{"DeltaCode",
                [] { return TwoByTwo(Delta(1, 0) + RleRun(2, 7) + EndOfLine() + RleRun(2, 9) + EndOfBitmap()); }},
        BadCase{"DataEndsWithoutEndOfBitmap", [] { return TwoByTwo(RleRun(2, 7) + EndOfLine() + RleRun(2, 9)); }},
        BadCase{"DataEndsInsideACode",
                [] { return TwoByTwo(RleRun(2, 7) + EndOfLine() + RleRun(2, 9) + std::string(1, '\0')); }},
        BadCase{"AbsoluteRunPastTheData", [] { return MatrixBmp(Size(5, 1), std::string("\x00\x05\x01\x02", 4)); }},
        BadCase{"AnotherPalette", [] { return WithField([](TMatrixBmpFields& f) { f.palette[4 * 7] = 8; }); }},
        BadCase{"NotABitmap", [] { return WithField([](TMatrixBmpFields& f) { f.type = 0x4E42; }); }},
        BadCase{"OtherHeaderSize", [] { return WithField([](TMatrixBmpFields& f) { f.headerSize = 108; }); }},
        BadCase{"NoWidth", [] { return WithField([](TMatrixBmpFields& f) { f.width = 0; }); }},
        BadCase{"TopDown", [] { return WithField([](TMatrixBmpFields& f) { f.height = -1; }); }},
        BadCase{"TwoPlanes", [] { return WithField([](TMatrixBmpFields& f) { f.planes = 2; }); }},
        BadCase{"FourBitsPerPixel", [] { return WithField([](TMatrixBmpFields& f) { f.bitsPerPixel = 4; }); }},
        BadCase{"Uncompressed", [] { return WithField([](TMatrixBmpFields& f) { f.compression = 0; }); }},
        BadCase{"OffsetAtTheEnd",
                [] { return WithField([](TMatrixBmpFields& f) { f.dataOffset = 14 + 40 + kMatrixPaletteSize + 4; }); }},
        BadCase{"OffsetFarOutside", [] { return WithField([](TMatrixBmpFields& f) { f.dataOffset = 0xFFFFFFFF; }); }},
        BadCase{"ShorterThanTheInfoHeader", [] { return MatrixBmp(Size(1, 1), "").substr(0, 30); }},
        BadCase{"ShorterThanThePalette", [] { return MatrixBmp(Size(1, 1), "").substr(0, 600); }},
        BadCase{"HugeBothWays",
                [] {
                  // The product of these sides does not fit in 32 bits, so a size check computed
                  // in that width could let the file through.
                  return WithField([](TMatrixBmpFields& f) {
                    f.width = 0x7FFFFFFF;
                    f.height = 0x7FFFFFFF;
                  });
                }},
        BadCase{"MoreCellsThanTheCap", [] { return WellFormed(8193, 8193); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix, WellFormedMatricesUpToTheCapLoad) {
  TVxMatrix matrix;
  // 300,000 cells in rows of several runs, which makes the loader carry its position across runs
  // as well as rows.
  ka::MemoryStream stream(WellFormed(1000, 300));
  matrix.LoadFromStream(stream);
  EXPECT_EQ(matrix.Cols(), 1000);
  EXPECT_EQ(matrix.Rows(), 300);
  EXPECT_EQ(matrix.GetValue(999, 299, -1), 0);
}

TEST(Matrix, AStreamShorterThanTheFileHeaderRaisesTheReadError) {
  TVxMatrix matrix;
  // One byte less than the 14-byte file header. The stream's own read error comes through here,
  // while a file cut off after that header gives the format error.
  ka::MemoryStream stream(MatrixBmp(Size(1, 1), "").substr(0, 13));
  EXPECT_THROW(matrix.LoadFromStream(stream), ka::EReadError);
  EXPECT_EQ(matrix.Cols(), 0);
}

TEST(Matrix, ValuesOutsideTheMatrixAreTheDefault) {
  TVxMatrix matrix;
  // The 7s are written first and so form the bottom row; the cell data starts with the 9s of the
  // top row.
  ka::MemoryStream stream(MatrixBmp(Size(2, 2), RleRun(2, 7) + EndOfLine() + RleRun(2, 9) + EndOfBitmap()));
  matrix.LoadFromStream(stream);
  EXPECT_EQ(matrix.GetValue(0, 0, -1), 9);
  EXPECT_EQ(matrix.GetValue(1, 1, -1), 7);
  EXPECT_EQ(matrix.GetValue(2, 0, -1), -1);
  EXPECT_EQ(matrix.GetValue(0, 2, -1), -1);
  // 300 does not fit in a byte, so this also shows that the default is returned without being
  // narrowed to a cell.
  EXPECT_EQ(matrix.GetValue(-1, 0, 300), 300);
  EXPECT_EQ(matrix.GetValue(0, -1, 300), 300);
  EXPECT_EQ(matrix.Data(), (std::vector<uint8_t>{9, 9, 7, 7}));
  matrix.Clear();
  EXPECT_EQ(matrix.GetValue(0, 0, -1), -1);
}

TEST(Matrix, AnEmptyMatrixHasNoCells) {
  const TVxMatrix matrix;
  EXPECT_EQ(matrix.Cols(), 0);
  EXPECT_EQ(matrix.Rows(), 0);
  EXPECT_EQ(matrix.GetValue(0, 0, 5), 5);
}

}  // namespace
}  // namespace vx
