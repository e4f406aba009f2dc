/*
 * Checks functions that treat a text as a list of items between separator characters, counted from
 * 0. Reading and writing differ outside the list: reading gives an empty text, while writing pads
 * the list up to a larger index and ignores a negative one.
 */
#include "vexa/core/list_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "ka/text_utils.h"

namespace vx {
namespace {

using Pieces = std::vector<std::string>;

// The three ways of reading a separator list side by side. SplitByChar drops the empty piece
// after a final separator; SplitByString and the list items keep it.
TEST(SeparatorList, SplittersAndItemCountOnTheSameInputs) {
  struct Case {
    std::string text;
    Pieces byChar;
    Pieces byString;
    int count;
  };
  // For "a,," the final separator counts for the items but not for SplitByChar: two pieces there,
  // three from SplitByString. The empty text has no item at all, while "," has two.
  const Case cases[] = {
      {"", {}, {}, 0},
      {"a", {"a"}, {"a"}, 1},
      {"a,b", {"a", "b"}, {"a", "b"}, 2},
      {"a,", {"a"}, {"a", ""}, 2},
      {"a,,", {"a", ""}, {"a", "", ""}, 3},
      {",", {""}, {"", ""}, 2},
      {",a", {"", "a"}, {"", "a"}, 2},
      {",,", {"", ""}, {"", "", ""}, 3},
      {"a,,b", {"a", "", "b"}, {"a", "", "b"}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ka::SplitByChar(c.text, ','), c.byChar);
    Pieces byString;
    ka::SplitByString(c.text, ",", byString);
    EXPECT_EQ(byString, c.byString);
    EXPECT_EQ(GetListItemCount(c.text, ','), c.count);
    // count also bounds the index into byString, so in each case it must equal the number of those
    // pieces.
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(GetListItem(c.text, ',', i), c.byString[i]) << i;
  }
}

TEST(GetListItem, OutsideTheListGivesTheEmptyText) {
  struct Case {
    std::string text;
    int index;
  };
  // For "a|b" index 2 is the first one past the end. An item that exists but is empty reads the
  // same, so only the item count tells them apart.
  const Case cases[] = {{"a|b", 2}, {"a|b", 100}, {"a|b", -1}, {"", 0}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.index));
    EXPECT_EQ(GetListItem(c.text, '|', c.index), "");
  }
  EXPECT_EQ(GetListItem("a|b", '|', 1), "b");
  // A separator that does not occur leaves the whole text as item 0.
  EXPECT_EQ(GetListItem("a|b", ',', 0), "a|b");
}

TEST(SetListItem, ReplacesOrPadsWithEmptyItems) {
  struct Case {
    std::string text;
    int index;
    std::string value;
    std::string expected;
  };
  // Padding adds only the separators that are missing: "a" with index 3 needs three, giving
  // "a,,,d", while "a," already has the one that index 1 needs. Storing an empty item 0 in an
  // empty list leaves it empty.
  const Case cases[] = {
      {"", 2, "v", ",,v"},
      {"", 0, "v", "v"},
      {"", 0, "", ""},
      {"a,b,c", 1, "X", "a,X,c"},
      {"a,b,c", 2, "", "a,b,"},
      {"a", 3, "d", "a,,,d"},
      {"a,", 1, "b", "a,b"},
      {"a,b", 0, "", ",b"},
      {"a,b", -1, "x", "a,b"},
      {"a,b", 1, "x,y", "a,x,y"},  // the value is not escaped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.index));
    EXPECT_EQ(SetListItem(c.text, ',', c.index, c.value), c.expected);
  }
}

TEST(SetListItem, ItemReadsBackAndOthersStay) {
  // Gives "one;two;;;five": items 2 and 3 are the padding.
  std::string list = SetListItem("one;two", ';', 4, "five");
  EXPECT_EQ(GetListItemCount(list, ';'), 5);
  EXPECT_EQ(GetListItem(list, ';', 4), "five");
  EXPECT_EQ(GetListItem(list, ';', 1), "two");
  EXPECT_EQ(GetListItem(list, ';', 3), "");
}

}  // namespace
}  // namespace vx
