#pragma once

// A list of strings that refuses duplicates under exact, case-sensitive comparison (the
// interpreter's developer checks collect the labels of a script in one).

#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"

namespace vx {

inline constexpr std::string_view kDuplicateStringText = "String list does not allow duplicates";

class EStringListError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

class TScStringList {
 public:
  // Appends; raises EStringListError when the string is present.
  void Add(std::string_view text);
  // The first equal item, by a linear search from the start; -1 when there is none.
  int IndexOf(std::string_view text) const;
  int Count() const { return static_cast<int>(strings_.size()); }
  const std::string& Get(int index) const { return strings_.at(static_cast<size_t>(index)); }

 private:
  std::vector<std::string> strings_;
};

}  // namespace vx
