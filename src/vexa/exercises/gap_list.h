#pragma once

// The gaps of a gap-fill text in text order, owned by the list.

#include <memory>
#include <vector>

#include "vexa/exercises/gap.h"

namespace vx {

class TVxGapList {
 public:
  TVxGapList() = default;
  ~TVxGapList() { Clear(); }
  TVxGapList(const TVxGapList&) = delete;
  TVxGapList& operator=(const TVxGapList&) = delete;

  // The index must lie inside the list.
  TIVxGap& Items(int index) const { return *gaps_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(gaps_.size()); }
  void Add(std::unique_ptr<TIVxGap> gap) { gaps_.push_back(std::move(gap)); }
  // The gap's index, -1 for a gap that is not in the list.
  int IndexOf(const TIVxGap& gap) const;
  // Frees the gaps from the last to the first.
  void Clear();

 private:
  std::vector<std::unique_ptr<TIVxGap>> gaps_;
};

}  // namespace vx
