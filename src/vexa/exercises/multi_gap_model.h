#pragma once

// The judging half of a multiple-choice gap: the entries its drop-down list offers, which of them
// are right, and which entry revealing the answer selects. Entries are addressed by index.

#include <string_view>
#include <vector>

#include "vexa/exercises/gap_entry.h"

namespace vx {

class TVxMultiGapModel {
 public:
  // The empty entry on top of the list: selected at first and after clearing.
  static constexpr int kEmptyEntry = 0;

  // The items sorted without regard to case while their "*" marks are still attached, after an
  // empty first entry; only then are the marks taken off.
  explicit TVxMultiGapModel(std::string_view items);

  const std::vector<TVxGapEntry>& Entries() const { return entries_; }

  // Whether the selected entry is marked right (false for an index outside the list).
  bool IsCorrect(int selected) const;

  // The entry to select when the answer is revealed: the selected one when it is right, else
  // the first right entry, else the empty entry.
  int ShowAnswer(int selected) const;

  // The list's width: the scroll bar's width, the widest entry followed by "XX", and 4.
  int Width(const TVxTextWidth& textWidth, int scrollBarWidth) const;

 private:
  std::vector<TVxGapEntry> entries_;
};

}  // namespace vx
