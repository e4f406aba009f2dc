#include "vexa/objects/hit_operation/slot_bubble_list.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/internal_check.h"
#include "ka/ka_list2.h"

namespace vx {
namespace {

// A row described by its slots: 'B' holds a bubble, '.' is free. Slot i has handle 10 + i and
// its bubble 20 + i.
TVxSlotBubbleList Row(std::string_view slots) {
  TVxSlotBubbleList row;
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto index = static_cast<TVxHandle>(i);
    // A free slot is stored with bubble 0. Bubble handles start at 20, so even index 0 can't look
    // free by accident.
    row.Add({10 + index, slots[i] == 'B' ? 20 + index : 0});
  }
  return row;
}

struct FreeSlotCase {
  const char* name;
  const char* row;
  int from;
  int expected;
};

class FindFreeSlotTest : public ::testing::TestWithParam<FreeSlotCase> {};

TEST_P(FindFreeSlotTest, LooksUpFirstThenDown) {
  EXPECT_EQ(Row(GetParam().row).FindFreeSlot(GetParam().from), GetParam().expected);
}

// In "B.BB.." from 2, index 4 wins although 1 is nearer, because higher indexes are tried first.
// In "..BBB" from 3, index 4 is held, so the search turns down past 2 and stops at 1.
INSTANTIATE_TEST_SUITE_P(SlotBubbleList, FindFreeSlotTest,
                         ::testing::Values(FreeSlotCase{"ItselfFree", "B.B", 1, 1},
                                           FreeSlotCase{"FirstAbove", "B.BB..", 2, 4},
                                           FreeSlotCase{"NearestBelow", "..BBB", 3, 1},
                                           FreeSlotCase{"AboveBeforeBelow", ".B.", 1, 2},
                                           FreeSlotCase{"Full", "BBB", 1, -1},
                                           FreeSlotCase{"Empty", "", 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SlotBubbleList, FindsSlotsAndKeepsPairs) {
  const TVxSlotBubbleList row = Row("B.B");
  EXPECT_EQ(row.Count(), 3);
  EXPECT_EQ(row.IndexOfSlot(12), 2);
  // 20 is the handle of a bubble in this row, which must not match as a slot.
  EXPECT_EQ(row.IndexOfSlot(20), -1);
  EXPECT_EQ(row.Get(0).bubble, 20);
  EXPECT_EQ(row.Get(1).bubble, 0);
  EXPECT_THROW(row.Get(3), ka::EListIndexError);
}

// The call ends the process, so EXPECT_EXIT runs it in a child and checks the exit code and the
// text on stderr.
TEST(SlotBubbleListDeathTest, ASlotOfNoneIsAnInternalError) {
  TVxSlotBubbleList row;
  EXPECT_EXIT(row.Add({0, 5}), ::testing::ExitedWithCode(ka::kInternalErrorExitCode), "TVxSlotBubbleList");
}

}  // namespace
}  // namespace vx
