#pragma once

// An ordered list of key/value records with a linear search by key (the slot list of the
// drag-and-drop code keeps its slots in one).

#include <cstdint>
#include <vector>

#include "ka/base/exception.h"

namespace ka {

// Value holds an integer or an object reference, so it is pointer-sized.
struct TKaList2Item {
  int32_t Key = 0;
  intptr_t Value = 0;
};

// Raised by Get and Delete for an index outside 0 to Count - 1.
class EListIndexError : public Exception {
 public:
  explicit EListIndexError(int index);
};

class TKaList2 {
 public:
  // Appends a copy of the record.
  void Add(const TKaList2Item& item);
  TKaList2Item Get(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // Removes record index and closes the gap.
  void Delete(int index);
  void Clear() { items_.clear(); }
  // The index of the first record with the key, -1 when none has it.
  int IndexOf(int32_t key) const;

 private:
  void CheckIndex(int index) const;

  std::vector<TKaList2Item> items_;
};

}  // namespace ka
