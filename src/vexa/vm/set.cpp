/*
 * Splits, joins, searches and filters the name list with plain linear scans. Intersect and
 * IsDisjoint look up each of their own items in the other set, so their cost grows with the
 * product of both counts.
 */
#include "vexa/vm/set.h"

#include <algorithm>

namespace vx {

int TVxSet::IndexOf(std::string_view text) const {
  auto found = std::find(items_.begin(), items_.end(), text);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

std::string TVxSet::GetText() const {
  std::string text;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) text += separator_;
    text += items_[i];
  }
  return text;
}

void TVxSet::SetText(std::string_view text) {
  items_.clear();
  if (text.empty()) return;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator_, start);
    if (end == std::string_view::npos) break;
    Add(text.substr(start, end - start));
    start = end + 1;
  }
  // The rest after the last separator is added even when empty: "a|" gives "a" and "", which
  // GetText joins to "a|" again.
  Add(text.substr(start));
}

void TVxSet::Assign(const TVxSet& other) {
  items_ = other.items_;
  separator_ = other.separator_;
}

void TVxSet::Intersect(const TVxSet& other) {
  if (other.items_.empty()) {
    items_.clear();
    return;
  }
  std::erase_if(items_, [&](const std::string& item) { return !other.Contains(item); });
}

bool TVxSet::IsDisjoint(const TVxSet& other) const {
  return std::none_of(items_.begin(), items_.end(),
                      [&](const std::string& item) { return other.Contains(item); });
}

}  // namespace vx
