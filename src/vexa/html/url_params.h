#pragma once

// The query parameters of a link: (name, value) pairs in the order in which their names first
// appeared. Names are compared exactly, with case, and each occurs once. Texts are 8-bit.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

class TVxURLParams {
 public:
  // The value of the pair with that name, or "" when there is none.
  std::string GetValue(std::string_view name) const;

  // Replaces the value of an existing name where the pair stands; a new name is appended.
  void SetValue(std::string_view name, std::string_view value);

  // The name of pair i; ka::EListError when there is no such pair.
  const std::string& GetName(int index) const;

  // The index of the pair with exactly that name, or -1.
  int IndexOf(std::string_view name) const;

  int Count() const { return static_cast<int>(pairs_.size()); }
  void Clear() { pairs_.clear(); }
  // ka::EListError when there is no such pair.
  void Delete(int index);

 private:
  void CheckIndex(int index) const;

  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace vx
