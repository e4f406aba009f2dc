/*
 * Keeps one vector in order by routing each lookup and insertion through the same binary search.
 * Find gives either the match or the insertion point, so Add needs no sorting step afterwards.
 */
#include "vexa/res/reg_items.h"

#include <algorithm>

#include "ka/internal_check.h"

namespace vx {

const TVxRegItem& TVxRegItems::Items(int index) const {
  ka::InternalCheck(index >= 0 && index < Count(), "TVxRegItems index");
  return items_[static_cast<size_t>(index)];
}

bool TVxRegItems::Find(std::string_view name, int& index) const {
  // std::string_view compares through char_traits<char>, which orders bytes as unsigned.
  auto it = std::lower_bound(
      items_.begin(), items_.end(), name,
      [](const TVxRegItem& item, std::string_view key) { return item.name < key; });
  // With "a" and "c" stored, "b" gives false and 1, while "d" gives false and 2, which equals
  // Count and so is a place to insert but no valid index for Items.
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && it->name == name;
}

int TVxRegItems::IndexOf(std::string_view name) const {
  int index = 0;
  return Find(name, index) ? index : -1;
}

void TVxRegItems::Add(TVxRegItem item) {
  int index = 0;
  if (Find(item.name, index)) {
    items_[static_cast<size_t>(index)] = std::move(item);
  } else {
    items_.insert(items_.begin() + index, std::move(item));
  }
}

void TVxRegItems::Delete(int index) {
  ka::InternalCheck(index >= 0 && index < Count(), "TVxRegItems index");
  items_.erase(items_.begin() + index);
}

void TVxRegItems::Clear() { items_.clear(); }

}  // namespace vx
