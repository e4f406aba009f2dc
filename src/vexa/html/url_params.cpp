#include "vexa/html/url_params.h"

#include "ka/list_error.h"

namespace vx {

std::string TVxURLParams::GetValue(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? std::string() : pairs_[static_cast<size_t>(index)].second;
}

void TVxURLParams::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOf(name);
  if (index < 0) {
    pairs_.emplace_back(name, value);
  } else {
    pairs_[static_cast<size_t>(index)].second = value;
  }
}

const std::string& TVxURLParams::GetName(int index) const {
  CheckIndex(index);
  return pairs_[static_cast<size_t>(index)].first;
}

int TVxURLParams::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (pairs_[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

void TVxURLParams::Delete(int index) {
  CheckIndex(index);
  pairs_.erase(pairs_.begin() + index);
}

void TVxURLParams::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ka::EListError(index);
}

}  // namespace vx
