#pragma once

// Class 19: an ordered list of texts, each with a 32-bit value; duplicates are allowed and the
// list is not sorted. Messages of other classes take a list of this class as an argument that
// they read and do not consume (the usage lines of a script class, the lines of a script).

#include <cstdint>
#include <string>
#include <vector>

#include "vexa/objects/script_object.h"

namespace vx {

struct TVxStringListItem {
  std::string text;
  int32_t value = 0;
};

class TVxStringListObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = 19;

  std::vector<TVxStringListItem>& Items() { return items_; }
  const std::vector<TVxStringListItem>& Items() const { return items_; }

 private:
  std::vector<TVxStringListItem> items_;
};

}  // namespace vx
