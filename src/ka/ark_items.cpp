/*
 * Keeps the directory sorted through one binary search, which lookups and insertions share, so
 * both follow the same case-blind order.
 */
#include "ka/ark_items.h"

#include "platform/text/ansi_text.h"

namespace ka {

bool TKaArkItems::Find(std::string_view name, int& index) const {
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    int middle = low + (high - low) / 2;
    int order = plat::AnsiCompareText(items_[static_cast<size_t>(middle)].Name, name);
    if (order == 0) {
      index = middle;
      return true;
    }
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // Here low is the first position whose name sorts after the one sought: with "a" and "c" held,
  // "b" gives 1, and an empty list gives 0.
  index = low;
  return false;
}

int TKaArkItems::IndexOf(std::string_view name) const {
  int index = 0;
  return Find(name, index) ? index : -1;
}

void TKaArkItems::Add(TKaArkItem item) {
  int index = 0;
  if (Find(item.Name, index)) {
    items_[static_cast<size_t>(index)] = std::move(item);
  } else {
    items_.insert(items_.begin() + index, std::move(item));
  }
}

void TKaArkItems::Delete(int index) { items_.erase(items_.begin() + index); }

void TKaArkItems::Clear() { items_.clear(); }

}  // namespace ka
