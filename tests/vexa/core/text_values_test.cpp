#include "vexa/core/text_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ka/random.h"
#include "ka/text_utils.h"

namespace vx {
namespace {

TEST(FindTableRow, MatchesTheWholeLineOrTheKeyAndATab) {
  // The order of the rows matters: "app\t2" stands before "app", so the key "app" must give the
  // former. "apple\t1" comes earlier still but is passed over, because the character after "app"
  // is not a tab. The empty key finds "\tx", the row whose tab comes first.
  const std::vector<std::string> table = {"apple\t1", "app\t2", "app", "banana", "tab\t", "\tx"};
  struct Case {
    std::string key;
    std::string expected;
  };
  const Case cases[] = {
      {"app", "app\t2"},  {"apple", "apple\t1"}, {"ban", ""},  {"banana", "banana"},
      {"APP", ""},        {"cherry", ""},        {"tab", "tab\t"}, {"", "\tx"},
      {"app\t2", "app\t2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(FindTableRow(table, c.key), c.expected);
  }
  EXPECT_EQ(FindTableRow({"apps", "app"}, "app"), "app");
  EXPECT_EQ(FindTableRow({}, "app"), "");
}

TEST(GetTextValue, FirstLineWithTheNameIgnoringCase) {
  struct Case {
    std::string text;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"Name=1\r\nb=2\r\n", "name", "1"},
      {"Name=1\r\nb=2\r\n", "B", "2"},
      {"Name=1\r\nb=2\r\n", "c", ""},
      {"a=1\na=2\n", "a", "1"},
      {"a=1\nb=2", "b", "2"},
      {"a=1\rb=2", "b", "2"},
      {"url=a=b", "url", "a=b"},
      {"a=\nb=2", "a", ""},
      {"abc\nabc=x", "abc", "x"},
      {"ab=1", "a", ""},
      {"\xC9t\xE9=5", "\xE9T\xC9", "5"},
      {"", "a", ""},
      {"_id=sprite 1\r\n_clickCmd=:next\r\n", "_CLICKCMD", ":next"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.name);
    EXPECT_EQ(GetTextValue(c.text, c.name), c.expected);
  }
}

TEST(SetTextValue, ReplacesAppendsOrRemovesAndEndsEveryLineWithCrLf) {
  struct Case {
    std::string text;
    std::string name;
    std::string value;
    std::string expected;
  };
  // Just the first line with the name is touched: removing "a" from "a=1\na=2\n" uncovers the
  // second entry. A replaced line keeps the spelling of its name, so setting "A" gives "a=9". Even
  // when there is nothing to remove, the line ends are rewritten.
  const Case cases[] = {
      {"", "a", "1", "a=1\r\n"},
      {"", "a", "", ""},
      {"a=1\r\nb=2\r\n", "A", "9", "a=9\r\nb=2\r\n"},
      {"a=1\nb=2", "c", "3", "a=1\r\nb=2\r\nc=3\r\n"},
      {"a=1\r\nb=2\r\n", "a", "", "b=2\r\n"},
      {"a=1\nb=2", "x", "", "a=1\r\nb=2\r\n"},
      {"a=1\na=2\n", "a", "", "a=2\r\n"},
      {"a=1\na=2\n", "a", "3", "a=3\r\na=2\r\n"},
      {"x\n\ny=1", "y", "2", "x\r\n\r\ny=2\r\n"},
      {"url=a=b\n", "url", "c=d", "url=c=d\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.name + " / " + c.value);
    EXPECT_EQ(SetTextValue(c.text, c.name, c.value), c.expected);
  }
}

TEST(SetTextValue, ValuesReadBack) {
  std::string text;
  text = SetTextValue(text, "_id", "s1");
  text = SetTextValue(text, "_clickCmd", ":go");
  // The other spelling replaces the "_id" line rather than adding a second one, so a single
  // removal below is enough to leave "_clickCmd" alone.
  text = SetTextValue(text, "_ID", "s2");
  EXPECT_EQ(GetTextValue(text, "_id"), "s2");
  EXPECT_EQ(GetTextValue(text, "_clickcmd"), ":go");
  text = SetTextValue(text, "_id", "");
  EXPECT_EQ(GetTextValue(text, "_id"), "");
  EXPECT_EQ(text, "_clickCmd=:go\r\n");
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> items;
  ka::SplitByString(text, separator, items);
  return items;
}

TEST(MakeRandomPermutation, EveryNumberOncePaddedAndSeparated) {
  struct Case {
    int32_t low;
    int32_t high;
    int digits;
    std::string separator;
  };
  const Case cases[] = {{1, 20, 3, ","}, {-3, 3, 2, " "}, {0, 9, 1, "--"}, {7, 7, 4, ";"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    ka::SetRandomSeed(1234);
    std::vector<std::string> items = Split(MakeRandomPermutation(c.low, c.high, c.digits, c.separator), c.separator);
    std::vector<std::string> expected;
    for (int32_t n = c.low; n <= c.high; ++n) expected.push_back(ka::IntToStrZero(n, c.digits));
    // Both lists are sorted as texts, so the random order drops out while a repeated, absent or
    // wrongly padded number still makes them differ.
    std::sort(items.begin(), items.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);
  }
}

TEST(MakeRandomPermutation, ExactTexts) {
  EXPECT_EQ(MakeRandomPermutation(7, 7, 3, ","), "007");
  EXPECT_EQ(MakeRandomPermutation(5, 4, 3, ","), "");
  EXPECT_EQ(MakeRandomPermutation(0, -10, 3, ","), "");
  // With one digit per number and no separator, sorting the characters is the same as sorting the
  // numbers.
  std::string digits = MakeRandomPermutation(1, 9, 1, "");
  std::sort(digits.begin(), digits.end());
  EXPECT_EQ(digits, "123456789");
}

TEST(MakeRandomPermutation, SameSeedSameOrder) {
  ka::SetRandomSeed(99);
  std::string first = MakeRandomPermutation(1, 50, 2, ",");
  ka::SetRandomSeed(99);
  EXPECT_EQ(MakeRandomPermutation(1, 50, 2, ","), first);
}

// Each of the six orders of three numbers should come up about equally often; a pick that
// skips an index or favours one shows up far outside these bounds.
TEST(MakeRandomPermutation, OrdersAreUniform) {
  ka::SetRandomSeed(2024);
  std::map<std::string, int> seen;
  for (int run = 0; run < 6000; ++run) ++seen[MakeRandomPermutation(1, 3, 1, "")];
  // An order that did not come up has no entry in the map, so the loop below could not notice it.
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, times] : seen) {
    SCOPED_TRACE(order);
    // 6000 runs over six orders average 1000 each, with a standard deviation of about 29, so the
    // bounds lie some five deviations out.
    EXPECT_GT(times, 850);
    EXPECT_LT(times, 1150);
  }
}

}  // namespace
}  // namespace vx
