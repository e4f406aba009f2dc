/*
 * Checks how a bar-separated caption string becomes a list of button captions, and how many
 * buttons go in a row for a given count. Both are table tests: a row of values is passed in as the
 * parameter, the function is called once on it and the result is compared with the expected field.
 */
#include "platform/dialogs/choice_captions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plat {
namespace {

struct CaptionCase {
  const char* name;
  const char* buttons;
  std::vector<std::string> expected;
};

class SplitChoiceCaptionsTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(SplitChoiceCaptionsTest, OneCaptionPerPiece) {
  EXPECT_EQ(SplitChoiceCaptions(GetParam().buttons), GetParam().expected);
}

// Shared by the first four rows, because one bar at either end must not change the captions.
const std::vector<std::string> kThree = {"Automatic", "Manual", "Cancel"};

// A bar ends a piece, and one leading bar is dropped first. So "||" becomes "|", which ends one
// empty caption, while "|" becomes empty and gives none.
INSTANTIATE_TEST_SUITE_P(
    ChoiceCaptions, SplitChoiceCaptionsTest,
    ::testing::Values(CaptionCase{"Plain", "Automatic|Manual|Cancel", kThree},
                      CaptionCase{"LeadingBar", "|Automatic|Manual|Cancel", kThree},
                      CaptionCase{"TrailingBar", "Automatic|Manual|Cancel|", kThree},
                      CaptionCase{"BothBars", "|Automatic|Manual|Cancel|", kThree},
                      CaptionCase{"Empty", "", {}},
                      CaptionCase{"OnlyABar", "|", {}},
                      CaptionCase{"TwoBarsGiveOneEmptyCaption", "||", {""}},
                      CaptionCase{"EmptyMiddleCaption", "Yes||No", {"Yes", "", "No"}},
                      CaptionCase{"OnlyOneLeadingBarIsDropped", "||Yes", {"", "Yes"}},
                      CaptionCase{"EmptyLastCaption", "Yes||", {"Yes", ""}},
                      CaptionCase{"OneCaption", "OK", {"OK"}},
                      CaptionCase{"AcceleratorsKept", "&Directories|&Files", {"&Directories", "&Files"}},
                      CaptionCase{"BlanksKept", " a | b ", {" a ", " b "}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ColumnsCase {
  int count;
  int columns;
};

class ChoiceBoxColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ChoiceBoxColumnsTest, ButtonsPerRow) {
  EXPECT_EQ(ChoiceBoxColumns(GetParam().count), GetParam().columns);
}

// Four buttons go two by two, not three and one. The test name is built from the count, so a count
// may appear just once here.
INSTANTIATE_TEST_SUITE_P(ChoiceCaptions, ChoiceBoxColumnsTest,
                         ::testing::Values(ColumnsCase{1, 1}, ColumnsCase{2, 2}, ColumnsCase{3, 3},
                                           ColumnsCase{4, 2}, ColumnsCase{5, 3}, ColumnsCase{7, 3},
                                           ColumnsCase{9, 3}, ColumnsCase{10, 4}, ColumnsCase{300, 4}),
                         [](const auto& info) { return "Buttons" + std::to_string(info.param.count); });

}  // namespace
}  // namespace plat
