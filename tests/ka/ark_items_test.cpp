/*
 * Checks a sorted list of named archive entries through adding, lookup and removal. Names() copies
 * the names out in list order, so a test can compare the whole order at once. Sorting and lookup
 * both ignore case, which is why adding "A.TXT" after "a.txt" leaves one entry and not two.
 */
#include "ka/ark_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ka {
namespace {

std::vector<std::string> Names(const TKaArkItems& items) {
  std::vector<std::string> names;
  for (int i = 0; i < items.Count(); ++i) names.push_back(items.Items(i).Name);
  return names;
}

TEST(ArkItems, KeepsItemsSortedWithoutRegardToCase) {
  TKaArkItems items;
  for (const char* name : {"b.jpg", "A.txt", "c.SCE", "a.bmp", "B.aud"}) items.Add({name, 0, 0});
  EXPECT_EQ(Names(items), (std::vector<std::string>{"a.bmp", "A.txt", "B.aud", "b.jpg", "c.SCE"}));
}

TEST(ArkItems, ALaterItemOfTheSameNameReplacesTheEarlierInItsPlace) {
  TKaArkItems items;
  items.Add({"a.txt", 10, 1});
  items.Add({"b.txt", 20, 2});
  items.Add({"A.TXT", 30, 3});
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0).Name, "A.TXT");
  EXPECT_EQ(items.Items(0).Offset, 30);
  EXPECT_EQ(items.Items(0).Size, 3);
}

TEST(ArkItems, FindGivesTheMatchOrTheInsertionPoint) {
  TKaArkItems items;
  for (const char* name : {"b", "d", "f"}) items.Add({name, 0, 0});
  int index = -1;
  EXPECT_TRUE(items.Find("D", index));
  EXPECT_EQ(index, 1);
  // On a miss the index is where the name would go: "e" belongs between "d" at 1 and "f" at 2, so
  // 2, and "z" gives the count.
  EXPECT_FALSE(items.Find("e", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(items.Find("a", index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(items.Find("z", index));
  EXPECT_EQ(index, 3);
}

TEST(ArkItems, IndexOfComparesAccentedLettersWithoutRegardToCase) {
  TKaArkItems items;
  items.Add({"\xC9t\xE9.txt", 0, 0});  // "Été.txt" in Windows-1252
  EXPECT_EQ(items.IndexOf("\xE9T\xC9.TXT"), 0);
  // Case is folded but accents are not, so the plain letters miss.
  EXPECT_EQ(items.IndexOf("ete.txt"), -1);
}

TEST(ArkItems, DeleteAndClearRemoveItems) {
  TKaArkItems items;
  for (const char* name : {"a", "b", "c"}) items.Add({name, 0, 0});
  items.Delete(1);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"a", "c"}));
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
}

}  // namespace
}  // namespace ka
