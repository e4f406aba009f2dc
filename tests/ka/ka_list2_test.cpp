/*
 * Checks a list of key and value records: insertion order, lookup by key, removal and refused
 * indexes. Values are integers wide enough to carry an object's address.
 */
#include "ka/ka_list2.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(KaList2, KeepsRecordsInOrderAndValuesHoldObjectReferences) {
  int object = 0;
  TKaList2 list;
  list.Add({7, 70});
  // The address must survive the trip through the integer unchanged, as the cast back below shows.
  list.Add({8, reinterpret_cast<intptr_t>(&object)});
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(0).Key, 7);
  EXPECT_EQ(list.Get(0).Value, 70);
  EXPECT_EQ(reinterpret_cast<int*>(list.Get(1).Value), &object);
}

TEST(KaList2, AddKeepsACopyOfTheRecord) {
  TKaList2 list;
  TKaList2Item item{1, 10};
  list.Add(item);
  item.Value = 99;
  EXPECT_EQ(list.Get(0).Value, 10);
}

TEST(KaList2, IndexOfReturnsTheFirstRecordWithTheKey) {
  TKaList2 list;
  list.Add({3, 0});
  list.Add({5, 1});
  list.Add({5, 2});
  EXPECT_EQ(list.IndexOf(5), 1);
  EXPECT_EQ(list.IndexOf(3), 0);
  EXPECT_EQ(list.IndexOf(4), -1);
  EXPECT_EQ(TKaList2().IndexOf(0), -1);
}

TEST(KaList2, DeleteClosesTheGapAndClearEmpties) {
  TKaList2 list;
  for (int32_t key = 0; key < 4; ++key) list.Add({key, key * 10});
  // Keys 0, 1, 2, 3 become 0, 2, 3, so key 3 moves from index 3 to 2.
  list.Delete(1);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(1).Key, 2);
  EXPECT_EQ(list.IndexOf(1), -1);
  EXPECT_EQ(list.IndexOf(3), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(KaList2, IndexOutsideTheListRaises) {
  TKaList2 list;
  list.Add({1, 1});
  // With one record, index 1 equals the count and is the first one past the end.
  for (int index : {-1, 1, 100}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(list.Get(index), EListIndexError);
    EXPECT_THROW(list.Delete(index), EListIndexError);
  }
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace ka
