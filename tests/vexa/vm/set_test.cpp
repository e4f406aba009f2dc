/*
 * Checks TVxSet, an ordered list of strings that may repeat and may be empty, with a text form
 * joined by a separator. The helpers build a set item by item and read it back the same way, so
 * splitting, joining and intersecting are judged against plain vectors. Two tables drive the
 * parameterized tests, one for text conversion and one for pairs of sets.
 */
#include "vexa/vm/set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// Builds through Add rather than SetText, so an item may contain the separator and splitting is
// not involved.
TVxSet SetOf(const std::vector<std::string>& items) {
  TVxSet set;
  for (const auto& item : items) set.Add(item);
  return set;
}

std::vector<std::string> ItemsOf(const TVxSet& set) {
  std::vector<std::string> items;
  for (int i = 0; i < set.Count(); ++i) items.push_back(set.Get(i));
  return items;
}

// Each separator in the text adds an item, so "a||b" has three and "|" has two empty ones. The
// empty text is the exception: it gives no items, not one empty item.
struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> items;
};

class SetTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SetTextTest, SplitsAtEverySeparatorAndJoinsBack) {
  // The old item shows that SetText replaces the content instead of adding to it.
  TVxSet set = SetOf({"old"});
  set.SetText(GetParam().text);
  EXPECT_EQ(ItemsOf(set), GetParam().items);
  EXPECT_EQ(set.GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    TVxSet, SetTextTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"One", "a", {"a"}},
                      SplitCase{"EmptyMiddle", "a||b", {"a", "", "b"}},
                      SplitCase{"TrailingSeparator", "a|", {"a", ""}},
                      SplitCase{"LeadingSeparator", "|a", {"", "a"}},
                      SplitCase{"OnlySeparator", "|", {"", ""}},
                      SplitCase{"Duplicates", "b|a|b", {"b", "a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TVxSet, StartsEmptyWithTheBar) {
  TVxSet set;
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(set.Separator(), '|');
  EXPECT_EQ(set.GetText(), "");
}

TEST(TVxSet, OtherSeparatorSplitsAndJoins) {
  TVxSet set;
  set.SetSeparator(',');
  // Once the separator is a comma, the bar is an ordinary character and stays inside its item.
  set.SetText("a|b,c");
  EXPECT_EQ(ItemsOf(set), (std::vector<std::string>{"a|b", "c"}));
  EXPECT_EQ(set.GetText(), "a|b,c");
}

TEST(TVxSet, IndexOfFindsTheFirstAndHonoursCase) {
  // 0xE9 and 0xC9 are the lower and upper case of one letter in Latin-1, so case counts beyond
  // ASCII as well. The empty string is found only where an item is itself empty.
  TVxSet set = SetOf({"a", "b", "a", "\xE9"});
  EXPECT_EQ(set.IndexOf("a"), 0);
  EXPECT_EQ(set.IndexOf("b"), 1);
  EXPECT_EQ(set.IndexOf("A"), -1);
  EXPECT_EQ(set.IndexOf("\xC9"), -1);
  EXPECT_EQ(set.IndexOf(""), -1);
  EXPECT_EQ(SetOf({"x", ""}).IndexOf(""), 1);
}

TEST(TVxSet, AssignCopiesItemsAndSeparator) {
  TVxSet source = SetOf({"a", "b"});
  source.SetSeparator(';');
  TVxSet copy = SetOf({"z"});
  copy.Assign(source);
  EXPECT_EQ(copy.GetText(), "a;b");
  // Changing the source afterwards must not reach the copy, which keeps its own two items.
  source.Add("c");
  EXPECT_EQ(copy.Count(), 2);
}

// `kept` is what remains of `own`, in its order and with its duplicates; the order of `other` has
// no effect. {c, b, a} with {a, c} keeps {c, a}.
struct IntersectCase {
  const char* name;
  std::vector<std::string> own;
  std::vector<std::string> other;
  std::vector<std::string> kept;
  bool disjoint;
};

class IntersectTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectTest, KeepsSharedItemsInOrder) {
  TVxSet own = SetOf(GetParam().own);
  own.Intersect(SetOf(GetParam().other));
  EXPECT_EQ(ItemsOf(own), GetParam().kept);
}

TEST_P(IntersectTest, IsDisjointWhenNothingIsShared) {
  EXPECT_EQ(SetOf(GetParam().own).IsDisjoint(SetOf(GetParam().other)), GetParam().disjoint);
}

INSTANTIATE_TEST_SUITE_P(
    TVxSet, IntersectTest,
    ::testing::Values(IntersectCase{"DuplicatesStay", {"a", "b", "a"}, {"a"}, {"a", "a"}, false},
                      IntersectCase{"OtherEmpty", {"a", "b"}, {}, {}, true},
                      IntersectCase{"OwnEmpty", {}, {"a"}, {}, true},
                      IntersectCase{"BothEmpty", {}, {}, {}, true},
                      IntersectCase{"NoneShared", {"a", "b"}, {"c", "A"}, {}, true},
                      IntersectCase{"OrderOfOwnKept", {"c", "b", "a"}, {"a", "c"}, {"c", "a"}, false},
                      IntersectCase{"EmptyNamesMatch", {"", "x"}, {""}, {""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Passes the same object on both sides; with no items there is nothing to share, so the answer is
// still true.
TEST(TVxSet, EmptySetIsDisjointFromItself) {
  TVxSet empty;
  EXPECT_TRUE(empty.IsDisjoint(empty));
}

}  // namespace
}  // namespace vx
