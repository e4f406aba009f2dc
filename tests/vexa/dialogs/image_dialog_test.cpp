// The image dialog's rules without a window: the hot-spot list and its hit test, where the window
// goes, the text box's bounds and the prefixes of its source.

#include <gtest/gtest.h>

#include <string>

#include "vexa/dialogs/dialog.h"
#include "vexa/dialogs/hot_spot_list.h"

namespace vx {
namespace {

struct HitRow {
  const char* name;
  const char* list;
  int32_t x;
  int32_t y;
  const char* hit;  // nullptr: no spot there
};

const HitRow kHitRows[] = {
    {"RightEdgeIsOutside", "a/0/0/10/10", 10, 5, nullptr},
    {"BottomEdgeIsOutside", "a/0/0/10/10", 5, 10, nullptr},
    {"LastPixelInside", "a/0/0/10/10", 9, 9, "a"},
    {"TopLeftPixelInside", "a/3/4/10/10", 3, 4, "a"},
    {"LeftOfTheSpot", "a/3/4/10/10", 2, 5, nullptr},
    {"FirstListedWinsWhereTheyOverlap", "a/0/0/10/10/b/5/5/10/10", 7, 7, "a"},
    {"SecondWhereOnlyItCovers", "a/0/0/10/10/b/5/5/10/10", 12, 12, "b"},
    {"CommasAreSlashes", "a,0,0,10,10", 9, 9, "a"},
    {"CommasAndSlashesMix", "a,0,0,10,10/b,20,0,5,5", 21, 1, "b"},
    {"IncompleteLastGroupIgnored", "a/0/0/10/10/b/5", 5, 5, "a"},
    {"EmptyNameIsASpot", "/0/0/10/10", 5, 5, ""},
    {"HexadecimalFields", "a/$A/0/5/5", 12, 2, "a"},
    {"NegativeWidthCoversNothing", "a/0/0/-5/5", -2, 2, nullptr},
    {"NoOverflowAtTheLimit", "a/2147483640/0/2147483647/1", 2147483647, 0, "a"},
    {"MalformedGroupSkippedTheNextKept", "a/0/x/10/10/b/0/0/10/10", 5, 5, "b"},
    {"EmptyList", "", 0, 0, nullptr},
};

class HotSpotHit : public ::testing::TestWithParam<HitRow> {};

TEST_P(HotSpotHit, FindsTheFirstSpotThatHoldsThePoint) {
  const HitRow& row = GetParam();
  const TVxHotSpotList list(row.list);
  const TVxHotSpot* spot = list.SpotAt(row.x, row.y);
  if (row.hit == nullptr) {
    EXPECT_EQ(spot, nullptr) << spot->name;
  } else {
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->name, row.hit);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HotSpotHit, ::testing::ValuesIn(kHitRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotSpotList, KeepsOnlyCompleteGroupsOfIntegers) {
  EXPECT_EQ(TVxHotSpotList("a/0/0/10/10/b/5").Spots().size(), 1u);
  EXPECT_EQ(TVxHotSpotList("yes/10/200/80/30/no/110/200/80/30").Spots().size(), 2u);
  const TVxHotSpotList mixed("a/0/x/10/10/b/1/2/3/4/c/1/2/3/4.5");
  ASSERT_EQ(mixed.Spots().size(), 1u);
  EXPECT_EQ(mixed.Spots()[0].name, "b");
  EXPECT_EQ(mixed.SkippedGroups(), (std::vector<std::string>{"a/0/x/10/10", "c/1/2/3/4.5"}));
}

// A list with no valid group behaves as an empty one: any click closes the dialog.
TEST(HotSpotList, WithoutAValidGroupIsEmpty) {
  EXPECT_TRUE(TVxHotSpotList("a/x/0/1/1").Empty());
  EXPECT_TRUE(TVxHotSpotList("a/0/0").Empty());
  EXPECT_TRUE(TVxHotSpotList("").Empty());
  EXPECT_FALSE(TVxHotSpotList("/0/0/0/0").Empty()) << "a spot that covers nothing still counts";
}

struct PlaceRow {
  const char* name;
  ka::TRect area;
  int32_t width;
  int32_t height;
  int32_t horzAdjust;
  int32_t vertAdjust;
  ka::TRect screen;
  ka::TPoint expected;
};

const PlaceRow kPlaceRows[] = {
    {"CentredInTheArea", {100, 50, 900, 650}, 300, 200, 0, 0, {0, 0, 1024, 768}, {350, 250}},
    {"AdjustmentsAdd", {100, 50, 900, 650}, 300, 200, 7, -9, {0, 0, 1024, 768}, {357, 241}},
    {"EmptyAreaIsTheScreen", {0, 0, 0, 0}, 300, 200, 0, 0, {0, 0, 1024, 768}, {362, 284}},
    {"InvertedAreaIsTheScreen", {500, 500, 100, 100}, 24, 68, 0, 0, {0, 0, 1024, 768}, {500, 350}},
    {"WiderThanTheScreenGoesToZero", {0, 0, 640, 480}, 800, 100, 0, 0, {0, 0, 640, 480}, {0, 190}},
    {"PastTheRightEdgeMovesBack", {0, 0, 1024, 768}, 200, 100, 1000, 0, {0, 0, 1024, 768}, {824, 334}},
    {"PastTheBottomEdgeMovesBack", {0, 0, 1024, 768}, 200, 100, 0, 900, {0, 0, 1024, 768}, {412, 668}},
    {"BeforeTheLeftEdgeMovesToIt", {0, 0, 1024, 768}, 200, 100, -1000, -1000, {0, 0, 1024, 768}, {0, 0}},
    {"OnASecondScreen", {1280, 0, 2080, 600}, 200, 100, 0, 0, {1280, 0, 2560, 1024}, {1580, 250}},
    {"HalfPixelsDropped", {0, 0, 101, 101}, 50, 50, 0, 0, {0, 0, 1024, 768}, {25, 25}},
};

class DialogPlacement : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(DialogPlacement, PutsTheWindowWhereTheRuleSays) {
  const PlaceRow& row = GetParam();
  EXPECT_EQ(DialogPosition(row.area, row.width, row.height, row.horzAdjust, row.vertAdjust, row.screen),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogPlacement, ::testing::ValuesIn(kPlaceRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogTextBoxBounds, EmptyBoundsAreTwentyPixelsSquare) {
  EXPECT_EQ(TextBoxBounds({}), (ka::TRect{0, 0, 20, 20}));
  EXPECT_EQ(TextBoxBounds({30, 30, 30, 80}), (ka::TRect{0, 0, 20, 20}));
  EXPECT_EQ(TextBoxBounds({0, 20, 350, 55}), (ka::TRect{0, 20, 350, 55}));
}

struct SourceRow {
  const char* name;
  const char* text;
  TVxTextSourceKind kind;
  const char* content;
};

const SourceRow kSourceRows[] = {
    {"File", "FILE:page.htm", TVxTextSourceKind::File, "page.htm"},
    {"Html", "HTML:<b>x</b>", TVxTextSourceKind::Html, "<b>x</b>"},
    {"Text", "TEXT:a b", TVxTextSourceKind::Text, "a b"},
    {"PrefixAlone", "TEXT:", TVxTextSourceKind::Text, ""},
    {"LowerCase", "html:<b>x</b>", TVxTextSourceKind::Invalid, ""},
    {"NotAtTheStart", " HTML:x", TVxTextSourceKind::Invalid, ""},
    {"WithoutColon", "HTML", TVxTextSourceKind::Invalid, ""},
    {"Empty", "", TVxTextSourceKind::Invalid, ""},
};

class DialogTextSource : public ::testing::TestWithParam<SourceRow> {};

TEST_P(DialogTextSource, ReadsThePrefixWithCase) {
  const SourceRow& row = GetParam();
  const TVxTextSource source = ReadTextSource(row.text);
  EXPECT_EQ(source.kind, row.kind);
  EXPECT_EQ(source.content, row.content);
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogTextSource, ::testing::ValuesIn(kSourceRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dialog, StartsEmptyWithWhiteTextBoxAndBlackText) {
  const TVxDialog dialog;
  EXPECT_EQ(dialog.area, ka::TRect{});
  EXPECT_EQ(dialog.windowBgColor, 0);
  EXPECT_EQ(dialog.textBoxColor, 0xFFFFFF);
  EXPECT_EQ(dialog.textFontColor, 0);
  EXPECT_EQ(dialog.autoCloseDelayMs, 0);
  EXPECT_TRUE(dialog.imageResName.empty() && dialog.text.empty() && dialog.hotSpots.empty());
}

}  // namespace
}  // namespace vx
