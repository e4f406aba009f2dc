/*
 * Checks the rectangle helpers, which treat the left and top edges as inside and the right and
 * bottom edges as outside. Emptiness, union, intersection, point tests and containment all have to
 * agree on that rule, and offsets have to wrap on overflow.
 */
#include "ka/rect_utils.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(RectUtils, EmptyRectangles) {
  EXPECT_TRUE(IsRectEmpty({}));
  EXPECT_TRUE(IsRectEmpty({5, 5, 5, 9}));
  EXPECT_TRUE(IsRectEmpty({5, 5, 9, 4}));
  EXPECT_FALSE(IsRectEmpty({5, 5, 6, 6}));
}

TEST(RectUtils, UnionIgnoresEmptyOperands) {
  EXPECT_EQ(UnionRect({0, 0, 2, 2}, {5, 1, 6, 8}), (TRect{0, 0, 6, 8}));
  EXPECT_EQ(UnionRect({3, 3, 3, 3}, {5, 1, 6, 8}), (TRect{5, 1, 6, 8}));
  EXPECT_EQ(UnionRect({5, 1, 6, 8}, {-9, -9, -9, 0}), (TRect{5, 1, 6, 8}));
  // Two empty operands give the zero rectangle, not either of the operands.
  EXPECT_EQ(UnionRect({3, 3, 3, 3}, {9, 9, 1, 1}), (TRect{}));
}

TEST(RectUtils, IntersectionExcludesTheFarEdges) {
  EXPECT_EQ(IntersectRect({0, 0, 5, 5}, {3, 2, 9, 9}), (TRect{3, 2, 5, 5}));
  EXPECT_EQ(IntersectRect({0, 0, 5, 5}, {5, 0, 9, 5}), (TRect{}));  // touching edges share no pixel
  EXPECT_FALSE(RectsIntersect({0, 0, 5, 5}, {5, 0, 9, 5}));
  EXPECT_TRUE(RectsIntersect({0, 0, 5, 5}, {4, 4, 9, 9}));
}

TEST(RectUtils, PointsOnTheRightAndBottomEdgesAreOutside) {
  // The rectangle covers x from 10 to 14 and y from 20 to 29.
  const TRect r{10, 20, 15, 30};
  EXPECT_TRUE(PtInRect(r, {10, 20}));
  EXPECT_TRUE(PtInRect(r, {14, 29}));
  EXPECT_FALSE(PtInRect(r, {15, 25}));
  EXPECT_FALSE(PtInRect(r, {12, 30}));
  EXPECT_FALSE(PtInRect(r, {9, 25}));
}

TEST(RectUtils, Containment) {
  EXPECT_TRUE(RectContains({0, 0, 10, 10}, {0, 0, 10, 10}));
  // An empty inner rectangle counts as contained even when it lies outside.
  EXPECT_TRUE(RectContains({0, 0, 10, 10}, {20, 20, 20, 20}));
  EXPECT_FALSE(RectContains({0, 0, 10, 10}, {5, 5, 11, 6}));
}

TEST(RectUtils, OffsetAndBoundsWrapLikeMachineIntegers) {
  EXPECT_EQ(OffsetRect({1, 2, 3, 4}, 10, -2), (TRect{11, 0, 13, 2}));
  EXPECT_EQ(BoundsRect(5, 6, 10, 20), (TRect{5, 6, 15, 26}));
  // 2147483647 + 1 wraps to the smallest int, written as a subtraction because 2147483648 does not
  // fit an int.
  EXPECT_EQ(BoundsRect(2147483647, 0, 1, 1).Right, -2147483647 - 1);
}

}  // namespace
}  // namespace ka
