/*
 * Keeps strings in insertion order and searches the list before each append, so filling it takes
 * quadratic time.
 */
#include "vexa/script/sc_string_list.h"

namespace vx {

void TScStringList::Add(std::string_view text) {
  if (IndexOf(text) >= 0) throw EStringListError(std::string(kDuplicateStringText));
  strings_.emplace_back(text);
}

int TScStringList::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < strings_.size(); ++i) {
    if (strings_[i] == text) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vx
