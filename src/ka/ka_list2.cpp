/*
 * Keeps records in a vector in the order they were added; Get and Delete pass one shared index
 * check, which throws before the vector is touched.
 */
#include "ka/ka_list2.h"

#include <string>

namespace ka {

EListIndexError::EListIndexError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

void TKaList2::Add(const TKaList2Item& item) { items_.push_back(item); }

TKaList2Item TKaList2::Get(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)];
}

void TKaList2::Delete(int index) {
  CheckIndex(index);
  // Later records move down by one, so indexes found earlier may no longer fit.
  items_.erase(items_.begin() + index);
}

int TKaList2::IndexOf(int32_t key) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Key == key) return static_cast<int>(i);
  }
  return -1;
}

void TKaList2::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EListIndexError(index);
}

}  // namespace ka
