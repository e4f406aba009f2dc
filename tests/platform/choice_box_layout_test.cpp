#include "platform/dialogs/choice_box_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace plat {
namespace {

constexpr int W = kBoxButtonSize.width;   // 75
constexpr int H = kBoxButtonSize.height;  // 25
constexpr int g = H / 2;                  // 12

std::string Lefts(const BoxLayout& layout) {
  std::string text;
  for (const BoxRect& button : layout.buttons) text += std::to_string(button.left) + "," + std::to_string(button.top) + " ";
  return text;
}

TEST(ChoiceBoxLayout, LowLabelsAreCentredOnTheBandTallOnesStartAtItsTop) {
  EXPECT_EQ(LayoutChoiceBox(1, {100, 13}).label, (BoxRect{18, 34 - 6, 100, 13}));
  EXPECT_EQ(LayoutChoiceBox(1, {100, 31}).label.top, 34 - 15);
  EXPECT_EQ(LayoutChoiceBox(1, {100, 32}).label.top, 18);
  EXPECT_EQ(LayoutChoiceBox(1, {100, 60}).label.top, 18);
}

struct GridCase {
  const char* name;
  int count;
  int labelWidth;
  std::string buttons;  // "left,top " per button
  BoxSize client;
};

class ChoiceBoxGridTest : public ::testing::TestWithParam<GridCase> {};

// A label 13 high at top 28 ends at 41; the first row starts at 41 + g = 53, rows are H + g apart.
TEST_P(ChoiceBoxGridTest, PlacesTheButtonsInRowsAndSizesTheClient) {
  const GridCase& c = GetParam();
  const BoxLayout layout = LayoutChoiceBox(c.count, {c.labelWidth, 13});
  EXPECT_EQ(Lefts(layout), c.buttons);
  EXPECT_EQ(layout.client, c.client);
  EXPECT_EQ(layout.bevel, (BoxRect{3, 3, c.client.width - 6, c.client.height - 6}));
  for (const BoxRect& button : layout.buttons) {
    EXPECT_EQ(button.width, W);
    EXPECT_EQ(button.height, H);
    EXPECT_LE(button.left + button.width, layout.client.width) << "a button outside the box";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ChoiceBoxLayout, ChoiceBoxGridTest,
    ::testing::Values(
        // Three columns: the last column and 2g are added; a short label leaves the block at 18.
        GridCase{"ThreeInARow", 3, 100, "18,53 105,53 192,53 ", {192 + W + 2 * g, 53 + H + g}},
        // A label wider than the block centres it: (18 + R - 3W - 3g) / 2 with R = 18 + 400.
        GridCase{"ThreeUnderALongLabel", 3, 400, "87,53 174,53 261,53 ", {418 + 2 * g, 53 + H + g}},
        // Two buttons under a label whose R exceeds 2W + 2g start at (18 + R - 2W - g) / 2.
        GridCase{"TwoUnderALongLabel", 2, 300, "87,53 174,53 ", {318 + 2 * g, 53 + H + g}},
        // Under a shorter label they start at 18; the box still holds the second button.
        GridCase{"TwoUnderAShortLabel", 2, 100, "18,53 105,53 ", {105 + W + 2 * g, 53 + H + g}},
        GridCase{"FourMakeTwoRowsOfTwo", 4, 300, "87,53 174,53 87,90 174,90 ", {318 + 2 * g, 90 + H + g}},
        GridCase{"SevenMakeRowsOfThree", 7, 100,
                 "18,53 105,53 192,53 18,90 105,90 192,90 18,127 ", {192 + W + 2 * g, 127 + H + g}},
        GridCase{"TenMakeRowsOfFour", 10, 100,
                 "18,53 105,53 192,53 279,53 18,90 105,90 192,90 279,90 18,127 105,127 ",
                 {279 + W + 2 * g, 127 + H + g}},
        // One button: the label's width rules unless it is narrower than the button.
        GridCase{"OneUnderALongLabel", 1, 200, "80,53 ", {218 + 2 * g, 53 + H + g}},
        GridCase{"OneUnderATinyLabel", 1, 20, "18,53 ", {18 + W + 2 * g, 53 + H + g}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StatusBoxLayout, LabelAtTwentyWithTwentyAroundIt) {
  const BoxLayout layout = LayoutStatusBox({150, 13});
  EXPECT_EQ(layout.label, (BoxRect{20, 20, 150, 13}));
  EXPECT_EQ(layout.client, (BoxSize{190, 53}));
  EXPECT_EQ(layout.bevel, (BoxRect{3, 3, 184, 47}));
  EXPECT_EQ(LayoutStatusBox({5, 13}).client.width, 60);
}

}  // namespace
}  // namespace plat
