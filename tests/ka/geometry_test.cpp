/*
 * Pins down geometry helpers and the random range at the points where rounding, sign and overflow
 * decide the result. Rounding, rectangle centres, grid cells and DPI conversion are table-driven,
 * with rows named after their edge case. Input that has no valid answer is tried in death tests,
 * because such calls end the process instead of returning. Tests that draw many random values set
 * a seed first, so a repeated run sees the same sequence.
 */
#include "ka/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "ka/internal_check.h"
#include "ka/random.h"

namespace ka {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay out of the unnamed
// namespace below. It makes a failed comparison show coordinates instead of raw bytes.
void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// One input with its rounded value, shared by both rounding tables. They part only at exact
// halves: 2.5 gives 3 in one and 2 in the other. The expected value has 64 bits because
// RoundHalfUp must go beyond the 32-bit range, as with 1e12 + 0.5.
struct RoundCase {
  const char* name;
  double x;
  int64_t expected;
};

class RoundHalfUpTest : public ::testing::TestWithParam<RoundCase> {};

// Negative halves mirror positive ones: -2.5 gives -3, where adding 0.5 and taking the floor would
// give -2.
TEST_P(RoundHalfUpTest, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(RoundHalfUp(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Geometry, RoundHalfUpTest,
                         ::testing::Values(RoundCase{"PlusHalf", 0.5, 1}, RoundCase{"MinusHalf", -0.5, -1},
                                           RoundCase{"JustAboveMinusHalf", -0.49, 0},
                                           RoundCase{"Whole", 7, 7}, RoundCase{"TwoAndHalf", 2.5, 3},
                                           RoundCase{"MinusTwoAndHalf", -2.5, -3},
                                           RoundCase{"BelowHalf", 2.49, 2}, RoundCase{"MinusAboveHalf", -2.7, -3},
                                           RoundCase{"Zero", 0.0, 0}, RoundCase{"MinusZero", -0.0, 0},
                                           RoundCase{"BeyondThirtyTwoBits", 1e12 + 0.5, 1000000000001}),
                         [](const auto& info) { return std::string(info.param.name); });

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Geometry, RoundHalfEvenTest,
                         ::testing::Values(RoundCase{"PlusHalf", 0.5, 0}, RoundCase{"OneAndHalf", 1.5, 2},
                                           RoundCase{"TwoAndHalf", 2.5, 2}, RoundCase{"MinusTwoAndHalf", -2.5, -2},
                                           RoundCase{"MinusThreeAndHalf", -3.5, -4},
                                           RoundCase{"AboveHalf", 2.51, 3}, RoundCase{"BelowHalf", -2.49, -2},
                                           RoundCase{"Whole", -7, -7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, RoundPointHalfEvenRoundsBothAndWraps) {
  EXPECT_EQ(RoundPointHalfEven(2.5, -3.5), (TPoint{2, -4}));
  // 2147483648 is 2^31, one more than kMax, so the coordinate wraps around to kMin.
  EXPECT_EQ(RoundPointHalfEven(2147483648.0, 0.4), (TPoint{kMin, 0}));
}

TEST(Geometry, RoundHalfEvenOfNonFiniteValueIsAnInternalError) {
  // The statement runs in a child process, so its exit does not stop the test program. The
  // expected text is a regular expression searched for in the child's stderr, hence the escaped
  // parentheses.
  EXPECT_EXIT(RoundHalfEven(std::nan("")), ::testing::ExitedWithCode(kInternalErrorExitCode),
              "INTERNAL ERROR \\(RoundHalfEven\\)");
}

TEST(Geometry, RoundHalfUpOfNonFiniteValueIsAnInternalError) {
  EXPECT_EXIT(RoundHalfUp(std::nan("")), ::testing::ExitedWithCode(kInternalErrorExitCode),
              "INTERNAL ERROR \\(RoundHalfUp\\)");
  // Finite, but far beyond what 64 bits can hold, so it halts just as NaN does.
  EXPECT_EXIT(RoundHalfUp(1e300), ::testing::ExitedWithCode(kInternalErrorExitCode), "RoundHalfUp");
}

TEST(Geometry, PointDistanceAndItsRounding) {
  EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
  // The difference is 2^32 - 1, which overflows a 32-bit subtraction; the coordinates must be
  // widened first.
  EXPECT_DOUBLE_EQ(PointDistance({kMin, 0}, {kMax, 0}), 4294967295.0);
  EXPECT_EQ(RoundPointDistance({0, 0}, {1, 1}), 1);  // 1.414
  EXPECT_EQ(RoundPointDistance({0, 0}, {2, 2}), 3);  // 2.828
  EXPECT_EQ(RoundPointDistance({5, 5}, {2, 1}), 5);
}

TEST(Geometry, PointsEqualComparesBothCoordinates) {
  EXPECT_TRUE(PointsEqual({3, -4}, {3, -4}));
  EXPECT_FALSE(PointsEqual({3, -4}, {4, -4}));
  EXPECT_FALSE(PointsEqual({3, -4}, {3, 4}));
}

struct CenterCase {
  const char* name;
  TRect rect;
  TPoint expected;
};

class RectCenterTest : public ::testing::TestWithParam<CenterCase> {};

// The centre is the sum of opposite edges, halved with the fraction dropped: edges -5 and 0 give
// -2.5 and so -2, edges -2 and 1 give -0.5 and so 0. For the largest coordinates the sum kMax +
// kMax needs more than 32 bits.
TEST_P(RectCenterTest, HalvesTruncateTowardZero) {
  EXPECT_EQ(RectCenter(GetParam().rect), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Geometry, RectCenterTest,
                         ::testing::Values(CenterCase{"Positive", {1, 1, 4, 4}, {2, 2}},
                                           CenterCase{"Negative", {-3, -3, 0, 0}, {-1, -1}},
                                           CenterCase{"MinusHalfToZero", {-5, -2, 0, 1}, {-2, 0}},
                                           CenterCase{"Even", {0, 0, 640, 480}, {320, 240}},
                                           CenterCase{"LargestCoordinates", {kMax, kMin, kMax, kMin}, {kMax, kMin}}),
                         [](const auto& info) { return std::string(info.param.name); });

// One cell of a grid laid over rect. The cell size is an integer quotient, so 100 / 3 makes
// columns 33 wide and the last one ends at 99, leaving a pixel uncovered. The corner of rect is
// added: in the offset case cell (1, 1) starts at 10 + 33 = 43 and 20 + 51 / 2 = 45. With more
// columns than pixels the cell width is 0 and the result is empty.
struct CellCase {
  const char* name;
  TRect rect;
  int32_t columns, rows, column, row;
  TRect expected;
};

class GridCellRectTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(GridCellRectTest, CellsOfEqualIntegerSize) {
  const CellCase& c = GetParam();
  EXPECT_EQ(GridCellRect(c.rect, c.columns, c.rows, c.column, c.row), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, GridCellRectTest,
    ::testing::Values(CellCase{"MiddleCell", {0, 0, 100, 50}, 3, 2, 1, 1, {33, 25, 66, 50}},
                      CellCase{"FirstCell", {0, 0, 100, 50}, 3, 2, 0, 0, {0, 0, 33, 25}},
                      CellCase{"RemainderLeftAtTheRight", {0, 0, 100, 50}, 3, 2, 2, 0, {66, 0, 99, 25}},
                      CellCase{"OffsetRectangle", {10, 20, 110, 71}, 3, 2, 1, 1, {43, 45, 76, 70}},
                      CellCase{"OneCell", {-4, -4, 4, 4}, 1, 1, 0, 0, {-4, -4, 4, 4}},
                      CellCase{"MoreColumnsThanPixels", {0, 0, 3, 3}, 4, 1, 2, 0, {0, 0, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, GridCellRectWithoutCellsIsAnInternalError) {
  // Zero columns leave no divisor for the cell width, so the call halts and names itself in the
  // message.
  EXPECT_EXIT(GridCellRect({0, 0, 10, 10}, 0, 1, 0, 0), ::testing::ExitedWithCode(kInternalErrorExitCode),
              "GridCellRect");
}

struct DpiCase {
  const char* name;
  int32_t value, dpi, expected;
};

class UnscaleDpiTest : public ::testing::TestWithParam<DpiCase> {};

// The result is value * 96 / dpi, rounded to nearest: 12 at 120 dpi is 9.6 and becomes 10. Exact
// halves go to the even neighbour, so at 192 dpi both 3 (1.5) and 5 (2.5) become 2.
TEST_P(UnscaleDpiTest, RoundsToNearestWithTiesToEven) {
  EXPECT_EQ(UnscaleDpi(GetParam().value, GetParam().dpi), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Geometry, UnscaleDpiTest,
                         ::testing::Values(DpiCase{"At96Unchanged", 12, 96, 12},
                                           DpiCase{"At96Negative", -7, 96, -7},
                                           DpiCase{"At120RoundsUp", 12, 120, 10},  // 9.6
                                           DpiCase{"At120Exact", 10, 120, 8},
                                           DpiCase{"At120RoundsDown", 11, 120, 9},  // 8.8
                                           DpiCase{"At120NegativeRoundsAway", -12, 120, -10},
                                           DpiCase{"At144Exact", 12, 144, 8},
                                           DpiCase{"At144RoundsUp", 10, 144, 7},    // 6.67
                                           DpiCase{"At144RoundsDown", 13, 144, 9},  // 8.67 -> 9
                                           DpiCase{"TieHalfToZero", 1, 192, 0},     // 0.5
                                           DpiCase{"TieOneAndHalfToTwo", 3, 192, 2},
                                           DpiCase{"TieTwoAndHalfToTwo", 5, 192, 2},
                                           DpiCase{"TieMinusHalfToZero", -1, 192, 0},
                                           DpiCase{"TieMinusOneAndHalfToMinusTwo", -3, 192, -2},
                                           DpiCase{"TieAt128Up", 2, 128, 2},    // 1.5
                                           DpiCase{"TieAt128Down", 6, 128, 4}),  // 4.5
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, RandomRangeOfOneValueIsThatValue) {
  SetRandomSeed(11);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(RandomRange(5, 5), 5);
  // A range ending at kMax catches a high + 1 computed in 32 bits, which would overflow.
  EXPECT_EQ(RandomRange(kMax, kMax), kMax);
  EXPECT_EQ(RandomRange(kMin, kMin), kMin);
}

TEST(Geometry, RandomRangeGivesEveryValueOfASmallRangeAndNoOther) {
  SetRandomSeed(3);
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) seen.insert(RandomRange(-1, 1));
  // Comparing whole sets fails both for a value that never came up and for one outside the range.
  // Missing one of three values in 300 draws is very unlikely.
  EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1}));
}

TEST(Geometry, RandomRangeReachesBothEndsOfTheIntegerRange) {
  SetRandomSeed(5);
  std::set<int32_t> top, bottom;
  for (int i = 0; i < 200; ++i) {
    // Two values, one of them the limit itself: if the upper end were treated as exclusive, kMax
    // would never appear.
    top.insert(RandomRange(kMax - 1, kMax));
    bottom.insert(RandomRange(kMin, kMin + 1));
  }
  EXPECT_EQ(top, (std::set<int32_t>{kMax - 1, kMax}));
  EXPECT_EQ(bottom, (std::set<int32_t>{kMin, kMin + 1}));
}

TEST(Geometry, RandomRangeOverTheWholeIntegerRangeIsSpreadOverIt) {
  SetRandomSeed(7);
  int quarters[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const int64_t value = RandomRange(kMin, kMax);
    // Subtracting kMin maps the range to 0 through 2^32 - 1, and the shift keeps the top two bits,
    // a quarter from 0 to 3. The value is held in 64 bits because the subtraction would overflow
    // 32 bits from 0 upwards.
    ++quarters[(value - kMin) >> 30];
  }
  // An even spread puts about 1000 draws in a quarter; 800 leaves room for chance.
  for (int count : quarters) EXPECT_GT(count, 800);
}

TEST(Geometry, RandomRangeOfHalfTheIntegerRangeStaysInside) {
  SetRandomSeed(9);
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    // Both ranges hold 2^31 values, a count that is one too large for int32_t.
    const int32_t positive = RandomRange(0, kMax);
    const int32_t negative = RandomRange(kMin, -1);
    ASSERT_GE(positive, 0);
    ASSERT_LT(negative, 0);
    // Staying inside the bounds would not show that the upper half is ever reached; this does.
    sawHigh = sawHigh || positive > kMax / 2;
  }
  EXPECT_TRUE(sawHigh);
}

TEST(Geometry, RandomRangeIsRepeatableForOneSeed) {
  // Seeding happens inside the lambda so that both calls start from the same state. Seeded once
  // outside, the second call would continue the sequence.
  auto draw = [] {
    SetRandomSeed(42);
    std::vector<int32_t> values;
    for (int i = 0; i < 20; ++i) values.push_back(RandomRange(-1000, 1000));
    return values;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(Geometry, RandomRangeWithHighBelowLowGivesLow) {
  // Reversed bounds are neither swapped nor an error: the first argument comes back.
  EXPECT_EQ(RandomRange(10, 3), 10);
  EXPECT_EQ(RandomRange(kMax, kMin), kMax);
}

TEST(Geometry, SlideStepDeltaDividesTheWayIntoEqualSteps) {
  const TSlideDelta delta = SlideStepDelta({0, 0}, {10, -5}, 10);
  EXPECT_DOUBLE_EQ(delta.dx, 1.0);
  EXPECT_DOUBLE_EQ(delta.dy, -0.5);
  // The whole 32-bit range in one step: the way is 2^32 - 1 long, so it must not be computed in 32
  // bits.
  const TSlideDelta across = SlideStepDelta({kMin, kMax}, {kMax, kMin}, 1);
  EXPECT_DOUBLE_EQ(across.dx, 4294967295.0);
  EXPECT_DOUBLE_EQ(across.dy, -4294967295.0);
  const TSlideDelta third = SlideStepDelta({3, 3}, {4, 3}, 3);
  EXPECT_DOUBLE_EQ(third.dx, 1.0 / 3);
  EXPECT_DOUBLE_EQ(third.dy, 0.0);
}

TEST(Geometry, SlideStepDeltaWithoutStepsIsAnInternalError) {
  EXPECT_EXIT(SlideStepDelta({0, 0}, {1, 1}, 0), ::testing::ExitedWithCode(kInternalErrorExitCode),
              "SlideStepDelta");
  // A negative count halts too; dividing by it would point the step away from the target.
  EXPECT_EXIT(SlideStepDelta({0, 0}, {1, 1}, -3), ::testing::ExitedWithCode(kInternalErrorExitCode),
              "SlideStepDelta");
}

}  // namespace
}  // namespace ka
