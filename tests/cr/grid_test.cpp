// The grid's cells and its two searches, on a small crossword read from its text.

#include "cr/grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cr/cr_utils.h"
#include "cr/crossword_data.h"
#include "ka/base/memory_stream.h"

namespace cr {
namespace {

// Given A B F G K L, open c d e h i j; (2, 0), (1, 1) and (2, 2) black, (1, 1) a label cell.
constexpr const char* kSmallCrossword =
    "[grid]\n"
    "AB.cd\n"
    "e*FGh\n"
    "ij.KL\n";

TCrCrosswordData SmallCrossword() {
  TCrCrosswordData data;
  ka::MemoryStream stream{std::string(kSmallCrossword)};
  data.LoadFromStream(stream);
  return data;
}

TEST(Grid, SetSizeMakesZeroedCellsAndNoneForASizeOfZeroOrBelow) {
  TCrGrid grid;
  grid.SetSize(3, 2);
  TCrCell cell;
  cell.Kind = ckOpen;
  cell.Solution = 'A';
  grid.SetCell(2, 1, cell);
  EXPECT_EQ(grid.GetCell(2, 1).Solution, 'A');
  grid.SetWidth(4);
  EXPECT_EQ(grid.Width(), 4);
  EXPECT_EQ(grid.Height(), 2);
  const TCrCell zeroed = grid.GetCell(2, 1);
  EXPECT_EQ(zeroed.Kind, ckBlack);
  EXPECT_EQ(zeroed.Current, 0);
  EXPECT_EQ(zeroed.Solution, 0);
  EXPECT_EQ(zeroed.Label.Text(), "");
  EXPECT_FALSE(zeroed.Emphasized);
  grid.SetHeight(0);
  EXPECT_FALSE(grid.TryGetCell(0, 0));
  grid.SetSize(-1, 5);
  EXPECT_FALSE(grid.TryGetCell(0, 0));
}

TEST(Grid, TryGetCellFindsNothingOutsideTheGrid) {
  const TCrCrosswordData data = SmallCrossword();
  const TCrGrid& grid = data.Grid();
  ASSERT_TRUE(grid.TryGetCell(4, 2));
  EXPECT_EQ(grid.TryGetCell(4, 2)->Solution, 'L');
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {5, 0}, {0, 3}}) {
    EXPECT_FALSE(grid.TryGetCell(x, y)) << x << "," << y;
  }
}

TEST(Grid, IsSolvedWhenEveryCurrentLetterIsTheSolution) {
  TCrCrosswordData data = SmallCrossword();
  TCrGrid& grid = data.Grid();
  EXPECT_FALSE(grid.IsSolved());
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      TCrCell cell = grid.GetCell(x, y);
      cell.Current = cell.Solution;
      grid.SetCell(x, y, cell);
    }
  }
  EXPECT_TRUE(grid.IsSolved());
}

struct ExtentCase {
  const char* name;
  int x, y;
  bool horizontal;
  ka::TRect word;
};

class WordExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(WordExtentTest, IsTheRunOfLetterCellsThroughTheCell) {
  const TCrCrosswordData data = SmallCrossword();
  const ExtentCase& row = GetParam();
  EXPECT_EQ(data.Grid().WordExtent(row.x, row.y, row.horizontal), row.word);
}

INSTANTIATE_TEST_SUITE_P(Grid, WordExtentTest,
                         ::testing::Values(ExtentCase{"RowFromItsFirstCell", 0, 0, true, {0, 0, 2, 1}},
                                           ExtentCase{"RowFromItsLastCell", 4, 0, true, {3, 0, 5, 1}},
                                           ExtentCase{"RowFromTheMiddle", 3, 1, true, {2, 1, 5, 2}},
                                           ExtentCase{"ASingleCellRow", 0, 1, true, {0, 1, 1, 2}},
                                           ExtentCase{"WholeColumn", 0, 1, false, {0, 0, 1, 3}},
                                           ExtentCase{"ColumnBetweenBlackCells", 2, 1, false, {2, 1, 3, 2}},
                                           ExtentCase{"ColumnToTheBottom", 4, 0, false, {4, 0, 5, 3}},
                                           ExtentCase{"ABlackCellIsEmpty", 2, 0, true, {2, 0, 2, 1}},
                                           ExtentCase{"ALabelCellIsEmpty", 1, 1, false, {1, 1, 2, 1}},
                                           ExtentCase{"OutsideTheGridIsEmpty", 5, 0, true, {5, 0, 5, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Grid, WordExtentsOfBlackCellsHaveNoArea) {
  const TCrCrosswordData data = SmallCrossword();
  EXPECT_EQ(RectArea(data.Grid().WordExtent(2, 0, true)), 0);
  EXPECT_EQ(RectArea(data.Grid().WordExtent(1, 1, false)), 0);
  EXPECT_EQ(RectArea(data.Grid().WordExtent(0, 0, false)), 3);
}

struct FindCase {
  const char* name;
  ka::TRect rect;
  int x, y;
  bool includeStart, forwards;
  TCrCellKinds kinds;
  char letter;
  std::optional<ka::TPoint> found;
};

class FindCellTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCellTest, ScansRowByRow) {
  const TCrCrosswordData data = SmallCrossword();
  const FindCase& row = GetParam();
  EXPECT_EQ(data.Grid().FindCell(row.rect, row.x, row.y, row.includeStart, row.forwards, row.kinds, row.letter),
            row.found);
}

constexpr ka::TRect kWhole{0, 0, 5, 3};
constexpr ka::TRect kColumnTwo{2, 0, 3, 3};

INSTANTIATE_TEST_SUITE_P(
    Grid, FindCellTest,
    ::testing::Values(
        FindCase{"TheStartItself", kWhole, 1, 0, true, true, kLetterCells, 0, ka::TPoint{1, 0}},
        FindCase{"OneStepFirstWithoutTheStart", kWhole, 0, 0, false, true, kLetterCells, 0, ka::TPoint{1, 0}},
        FindCase{"SkipsBlackCells", kWhole, 1, 0, false, true, kLetterCells, 0, ka::TPoint{3, 0}},
        FindCase{"ForwardsWrapsToTheNextRow", kWhole, 4, 0, false, true, kLetterCells, 0, ka::TPoint{0, 1}},
        FindCase{"BackwardsWrapsToTheRowAbove", kWhole, 0, 1, false, false, kLetterCells, 0, ka::TPoint{4, 0}},
        FindCase{"BackwardsOverALabelCell", kWhole, 2, 1, false, false, kLetterCells, 0, ka::TPoint{0, 1}},
        FindCase{"NoStepForwardsFromTheLastCell", kWhole, 4, 2, false, true, kAllCells, 0, std::nullopt},
        FindCase{"NoStepBackwardsFromTheFirstCell", kWhole, 0, 0, false, false, kAllCells, 0, std::nullopt},
        FindCase{"TheLastCellIncludedIsFound", kWhole, 4, 2, true, true, kAllCells, 0, ka::TPoint{4, 2}},
        FindCase{"NothingToTheEnd", kWhole, 3, 2, true, true, {ckBlack}, 0, std::nullopt},
        FindCase{"OnlyTheKindsAsked", kWhole, 0, 0, true, true, {ckOpen}, 0, ka::TPoint{3, 0}},
        FindCase{"BlackCells", kWhole, 0, 0, false, true, {ckBlack}, 0, ka::TPoint{2, 0}},
        FindCase{"ALetterOfTheCurrentOnes", kWhole, 0, 0, true, true, kAllCells, 'G', ka::TPoint{3, 1}},
        FindCase{"ALetterBackwards", kWhole, 4, 2, true, false, kLetterCells, 'B', ka::TPoint{1, 0}},
        FindCase{"OpenCellsShowABlank", kWhole, 0, 0, true, true, {ckOpen}, ' ', ka::TPoint{3, 0}},
        FindCase{"ALetterNowhere", kWhole, 0, 0, true, true, kAllCells, 'Q', std::nullopt},
        FindCase{"AColumnUpFindsNothingAboveItsOnlyLetter", kColumnTwo, 2, 1, false, false, kLetterCells, 0,
                 std::nullopt},
        FindCase{"AColumnDownFindsNothingBelowIt", kColumnTwo, 2, 1, false, true, kLetterCells, 0, std::nullopt},
        FindCase{"AColumnWrapsWithinItself", ka::TRect{0, 0, 1, 3}, 0, 0, false, true, kLetterCells, 0,
                 ka::TPoint{0, 1}},
        FindCase{"AStartOutsideTheRectangle", kColumnTwo, 3, 0, true, true, kAllCells, 0, std::nullopt},
        FindCase{"AnEmptyRectangle", ka::TRect{1, 1, 1, 3}, 1, 1, true, true, kAllCells, 0, std::nullopt},
        FindCase{"CellsOutsideTheGridNeverMatch", ka::TRect{0, 0, 7, 3}, 4, 0, false, true, kAllCells, 0,
                 ka::TPoint{0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cr
