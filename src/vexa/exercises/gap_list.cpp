#include "vexa/exercises/gap_list.h"

namespace vx {

int TVxGapList::IndexOf(const TIVxGap& gap) const {
  for (size_t i = 0; i < gaps_.size(); ++i) {
    if (gaps_[i].get() == &gap) return static_cast<int>(i);
  }
  return -1;
}

void TVxGapList::Clear() {
  while (!gaps_.empty()) gaps_.pop_back();
}

}  // namespace vx
