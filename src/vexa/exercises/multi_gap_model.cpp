#include "vexa/exercises/multi_gap_model.h"

#include <algorithm>
#include <string>

#include "platform/text/ansi_text.h"
#include "vexa/exercises/answer_matching.h"

namespace vx {

TVxMultiGapModel::TVxMultiGapModel(std::string_view items) {
  std::vector<std::string> pieces = SplitGapItems(items);
  // Stable, so pieces that compare equal keep their given order.
  std::stable_sort(pieces.begin(), pieces.end(), plat::AnsiLessText());
  // Added after sorting so that it stays at kEmptyEntry; it is unmarked, so selecting it is never
  // correct.
  entries_.push_back(TVxGapEntry{});
  for (const std::string& piece : pieces) entries_.push_back(ParseGapEntry(piece));
}

bool TVxMultiGapModel::IsCorrect(int selected) const {
  return selected >= 0 && static_cast<size_t>(selected) < entries_.size() &&
         entries_[static_cast<size_t>(selected)].right;
}

int TVxMultiGapModel::ShowAnswer(int selected) const {
  if (IsCorrect(selected)) return selected;
  auto right = std::find_if(entries_.begin(), entries_.end(),
                            [](const TVxGapEntry& entry) { return entry.right; });
  return right == entries_.end() ? kEmptyEntry : static_cast<int>(right - entries_.begin());
}

int TVxMultiGapModel::Width(const TVxTextWidth& textWidth, int scrollBarWidth) const {
  int widest = 0;
  for (const TVxGapEntry& entry : entries_)
    widest = std::max(widest, PaddedEntryWidth(entry.text, textWidth));
  return scrollBarWidth + widest + kGapExtraWidth;
}

}  // namespace vx
