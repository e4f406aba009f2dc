#pragma once

// The row of slots of the hit operation: for each slot sprite object, in order, the bubble
// sprite object that sits on it, or none. Both are named by their handles (0: none).

#include "ka/ka_list2.h"
#include "vexa/vm/object.h"

namespace vx {

struct TVxSlotBubble {
  TVxHandle slot = 0;
  TVxHandle bubble = 0;
};

class TVxSlotBubbleList {
 public:
  // Raises ka::EListIndexError outside 0 to Count - 1.
  TVxSlotBubble Get(int index) const;
  // The slot must not be none (internal error).
  void Add(const TVxSlotBubble& pair);
  int Count() const { return pairs_.Count(); }

  // The first pair without a bubble at index or above, else the nearest one below index;
  // -1 when every slot holds a bubble.
  int FindFreeSlot(int index) const;
  int IndexOfSlot(TVxHandle slot) const { return pairs_.IndexOf(slot); }

 private:
  ka::TKaList2 pairs_;  // key: the slot, value: the bubble
};

}  // namespace vx
