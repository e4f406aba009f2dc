#include "vexa/objects/hit_operation/slot_bubble_list.h"

#include <algorithm>

#include "ka/internal_check.h"

namespace vx {

TVxSlotBubble TVxSlotBubbleList::Get(int index) const {
  const ka::TKaList2Item item = pairs_.Get(index);
  return {item.Key, static_cast<TVxHandle>(item.Value)};
}

void TVxSlotBubbleList::Add(const TVxSlotBubble& pair) {
  ka::InternalCheck(pair.slot != 0, "TVxSlotBubbleList: slot is none");
  pairs_.Add({pair.slot, pair.bubble});
}

int TVxSlotBubbleList::FindFreeSlot(int index) const {
  for (int i = std::max(index, 0); i < Count(); ++i) {
    if (Get(i).bubble == 0) return i;
  }
  for (int i = std::min(index, Count()) - 1; i >= 0; --i) {
    if (Get(i).bubble == 0) return i;
  }
  return -1;
}

}  // namespace vx
