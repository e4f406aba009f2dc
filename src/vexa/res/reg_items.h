#pragma once

// The item list of the typed store: kept sorted by name in ordinal order (bytes compared as
// unsigned, a name that is a prefix of another first), names unique under exact comparison, so
// "A" and "a" are two items and "A" comes first.

#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct TVxRegItem {
  std::string name;
  std::string type;
  std::string value;
};

class TVxRegItems {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // An index outside 0 to Count - 1 is an internal error.
  const TVxRegItem& Items(int index) const;

  // Binary search: true with the index of the item, or false with the index where it would go.
  bool Find(std::string_view name, int& index) const;
  int IndexOf(std::string_view name) const;  // -1 when absent

  // Inserts in order; an item of the same exact name is replaced in place.
  void Add(TVxRegItem item);
  void Delete(int index);
  void Clear();

 private:
  std::vector<TVxRegItem> items_;
};

}  // namespace vx
