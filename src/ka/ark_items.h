#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// One entry of an archive's directory: the item's name, the absolute offset of its first byte
// and its size, as stored (a damaged directory may hold any values).
struct TKaArkItem {
  std::string Name;
  int32_t Offset = 0;
  int32_t Size = 0;
};

// The directory of an archive, kept sorted by name without regard to case (the comparison of
// every archive item name); no two items share a name in that sense.
class TKaArkItems {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const TKaArkItem& Items(int index) const { return items_[static_cast<size_t>(index)]; }

  // Binary search: true and the index of the match, or false and the insertion point.
  bool Find(std::string_view name, int& index) const;
  int IndexOf(std::string_view name) const;

  // Inserts the item in order; an item of the same name (ignoring case) is replaced in its place.
  void Add(TKaArkItem item);
  void Delete(int index);
  void Clear();

 private:
  std::vector<TKaArkItem> items_;
};

}  // namespace ka
