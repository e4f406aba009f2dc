#include "vexa/script/hash_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace vx {
namespace {

int32_t SameBucket(std::string_view) { return 0; }
// Keys that start with a digit lie in that digit's bucket.
int32_t DigitBucket(std::string_view key) { return key.empty() ? 0 : key[0] - '0'; }

std::vector<std::string> PreOrder(THashList<int>& list) {
  std::vector<std::string> keys;
  list.ForEach([&](const std::string& key, int&) {
    keys.push_back(key);
    return true;
  });
  return keys;
}

// Whether the keys, read as the pre-order walk of one tree, obey the search-tree order.
bool IsSearchTreePreOrder(const std::vector<std::string>& keys) {
  std::vector<std::string> ancestors;
  const std::string* lowerBound = nullptr;
  std::string bound;
  for (const std::string& key : keys) {
    if (lowerBound && key < *lowerBound) return false;
    while (!ancestors.empty() && ancestors.back() < key) {
      bound = ancestors.back();
      lowerBound = &bound;
      ancestors.pop_back();
    }
    ancestors.push_back(key);
  }
  return true;
}

TEST(HashString, MatchesTheKnownValues) {
  EXPECT_EQ(HashString(""), 0);
  EXPECT_EQ(HashString("a"), 97);
  EXPECT_EQ(HashString("ab"), 67108868);  // the shift by 26 wraps, then the top bit goes
  EXPECT_EQ(HashString("abc"), 370147431);
  EXPECT_GE(HashString("\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), 0);
}

TEST(HashList, PlacesKeysInTheirHashBucket) {
  THashList<int> list(1001);
  EXPECT_EQ(list.BucketOf("ab"), 827);
  EXPECT_EQ(list.BucketOf("abc"), 654);
  EXPECT_EQ(list.BucketCount(), 1001);
}

TEST(HashList, AddsFindsAndRemoves) {
  THashList<int> list(7);
  list.Add("one", 1);
  list.Add("two", 2);
  list.Add("One", 3);  // keys compare with case
  ASSERT_EQ(list.Count(), 3);
  ASSERT_NE(list.Find("two"), nullptr);
  EXPECT_EQ(*list.Find("two"), 2);
  EXPECT_EQ(*list.Find("One"), 3);
  EXPECT_EQ(list.Find("ONE"), nullptr);
  EXPECT_EQ(list.Remove("one"), 1);
  EXPECT_EQ(list.Find("one"), nullptr);
  EXPECT_EQ(list.Count(), 2);
}

TEST(HashList, RefusesDuplicatesAndAbsentRemovalsWithItsTexts) {
  THashList<int> list(7);
  list.Add("key", 1);
  try {
    list.Add("key", 2);
    FAIL() << "no error";
  } catch (const EHashList& e) {
    EXPECT_EQ(e.Message(), "Duplicate hash list entry: key");
  }
  EXPECT_EQ(*list.Find("key"), 1);
  try {
    list.Remove("other");
    FAIL() << "no error";
  } catch (const EHashList& e) {
    EXPECT_EQ(e.Message(), "Tried to remove invalid node: other");
  }
  EXPECT_EQ(list.Count(), 1);
}

TEST(HashList, OrdersPrefixesFirstAndBytesAsUnsigned) {
  THashList<int> list(1, SameBucket);
  for (const char* key : {"b", "ba", "\xE9", "B", "a"}) list.Add(key, 0);
  // "b" is the root; "B" and "a" go left, "ba" and "\xE9" right.
  EXPECT_EQ(PreOrder(list), (std::vector<std::string>{"b", "B", "a", "ba", "\xE9"}));
}

TEST(HashList, WalksBucketsInOrderAndStopsWhenTold) {
  THashList<int> list(10, DigitBucket);
  for (const char* key : {"5b", "1x", "5a", "5c", "0z"}) list.Add(key, 0);
  EXPECT_EQ(PreOrder(list), (std::vector<std::string>{"0z", "1x", "5b", "5a", "5c"}));

  int visited = 0;
  list.ForEach([&](const std::string&, int& data) {
    data = ++visited;
    return visited < 3;
  });
  EXPECT_EQ(visited, 3);
  EXPECT_EQ(*list.Find("5b"), 3);  // the callback may replace the data
  EXPECT_EQ(*list.Find("5a"), 0);  // never reached
}

struct RemovalCase {
  const char* name;
  std::vector<std::string> inserted;
  std::vector<std::string> removed;
  // The pre-order walk after each removal.
  std::vector<std::vector<std::string>> shapes;
};

class HashListRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(HashListRemoval, AlternatesSuccessorAndPredecessor) {
  THashList<int> list(1, SameBucket);
  for (const std::string& key : GetParam().inserted) list.Add(key, 0);
  for (size_t i = 0; i < GetParam().removed.size(); ++i) {
    list.Remove(GetParam().removed[i]);
    EXPECT_EQ(PreOrder(list), GetParam().shapes[i]) << "after removing " << GetParam().removed[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HashListRemoval,
    ::testing::Values(
        // Successor deep in the right subtree, predecessor deep in the left one, then the
        // cases where the right (left) child itself takes the place.
        RemovalCase{"BalancedTree",
                    {"d", "b", "f", "a", "c", "e", "g"},
                    {"d", "e", "c", "f", "b", "g"},
                    {{"e", "b", "a", "c", "f", "g"},
                     {"c", "b", "a", "f", "g"},
                     {"f", "b", "a", "g"},
                     {"b", "a", "g"},
                     {"g", "a"},
                     {"a"}}},
        // Successor turn without a right child, predecessor turn without a left child.
        RemovalCase{"OneSidedNodes", {"m", "c", "x", "a", "z"}, {"c", "x"}, {{"m", "a", "x", "z"}, {"m", "a", "z"}}},
        // The successor's own right subtree moves up to its parent.
        RemovalCase{"SuccessorWithRightChild",
                    {"b", "a", "f", "d", "e"},
                    {"b"},
                    {{"d", "a", "f", "e"}}},
        // The predecessor's own left subtree moves up to its parent.
        RemovalCase{"PredecessorWithLeftChild",
                    {"m", "z", "c", "a", "g", "e"},
                    {"z", "m"},
                    {{"m", "c", "a", "g", "e"}, {"g", "c", "a", "e"}}}),
    [](const auto& info) { return info.param.name; });

TEST(HashList, KeepsEveryOtherKeyFindableWhateverTheRemovalOrder) {
  std::mt19937 random(12345);
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) keys.push_back("k" + std::to_string(random() % 100000) + "_" + std::to_string(i));
  for (int round = 0; round < 4; ++round) {
    // One bucket gives deep trees; a few buckets spread them.
    THashList<int> list(round < 2 ? 1 : 3, round < 2 ? SameBucket : nullptr);
    std::shuffle(keys.begin(), keys.end(), random);
    for (size_t i = 0; i < keys.size(); ++i) list.Add(keys[i], static_cast<int>(i));
    std::vector<std::string> order = keys;
    std::shuffle(order.begin(), order.end(), random);
    for (size_t removed = 0; removed < order.size(); ++removed) {
      list.Remove(order[removed]);
      ASSERT_EQ(list.Count(), static_cast<int32_t>(order.size() - removed - 1));
      ASSERT_EQ(list.Find(order[removed]), nullptr);
      for (size_t later = removed + 1; later < order.size(); ++later)
        ASSERT_NE(list.Find(order[later]), nullptr) << order[later] << " lost after " << removed;
      if (round < 2) {
        ASSERT_TRUE(IsSearchTreePreOrder(PreOrder(list))) << "after " << removed;
      }
    }
  }
}

TEST(HashList, ClearEmptiesEveryBucket) {
  THashList<int> list(3);
  for (int i = 0; i < 50; ++i) list.Add(std::to_string(i), i);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(PreOrder(list).empty());
  list.Add("7", 7);  // usable again
  EXPECT_EQ(*list.Find("7"), 7);
}

}  // namespace
}  // namespace vx
