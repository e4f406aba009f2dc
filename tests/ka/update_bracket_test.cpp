/*
 * Exercises nested open and close calls that gather dirty rectangles into one area, where closing
 * the outermost level tells the caller whether a render is due.
 */
#include "ka/update_bracket.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(UpdateBracket, OnlyTheOutermostCloseAsksForARenderOfTheUnion) {
  TUpdateBracket bracket;
  bracket.Open();
  bracket.Invalidate({0, 0, 10, 10});
  bracket.Open();
  bracket.Invalidate({20, 5, 30, 8});
  EXPECT_EQ(bracket.Depth(), 2);
  EXPECT_FALSE(bracket.Close());
  EXPECT_TRUE(bracket.Close());
  EXPECT_FALSE(bracket.IsOpen());
  // The area stays readable after the last close. It is a bounding box, so the gap between columns
  // 10 and 20 is part of it.
  EXPECT_EQ(bracket.DirtyArea(), (TRect{0, 0, 30, 10}));
}

TEST(UpdateBracket, NothingDirtyMeansNoRender) {
  TUpdateBracket bracket;
  bracket.Open();
  // Left equals right, so the rectangle has no area and leaves nothing to render.
  bracket.Invalidate({4, 4, 4, 9});
  EXPECT_FALSE(bracket.Close());
}

TEST(UpdateBracket, InvalidationsOutsideABracketAreForgottenWhenTheNextOneOpens) {
  TUpdateBracket bracket;
  bracket.Invalidate({0, 0, 100, 100});
  bracket.Open();
  // Opening the outermost level resets the area; a nested open does not.
  EXPECT_EQ(bracket.DirtyArea(), (TRect{}));
  bracket.Invalidate({1, 1, 2, 2});
  ASSERT_TRUE(bracket.Close());
  EXPECT_EQ(bracket.DirtyArea(), (TRect{1, 1, 2, 2}));
}

TEST(UpdateBracket, AnInnerBracketKeepsWhatTheOuterOneCollected) {
  TUpdateBracket bracket;
  bracket.Open();
  bracket.Invalidate({0, 0, 5, 5});
  bracket.Open();
  EXPECT_EQ(bracket.DirtyArea(), (TRect{0, 0, 5, 5}));
  bracket.Close();
  EXPECT_TRUE(bracket.Close());
}

}  // namespace
}  // namespace ka
