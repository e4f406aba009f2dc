#pragma once

// The object IDs of one interpreter: each ID (compared case-sensitively) is bound to a script
// class index and the handle of the object the class's commands act on.

#include <cstdint>
#include <string_view>

#include "vexa/script/dict.h"

namespace vx {

struct TVxObjListItem {
  int32_t classIndex = 0;
  int32_t handle = 0;
};

class TVxObjList {
 public:
  // False, changing nothing, when the ID is bound already.
  bool Add(std::string_view id, int32_t classIndex, int32_t handle) {
    return items_.Add(id, TVxObjListItem{classIndex, handle});
  }
  // nullptr when the ID is not bound.
  const TVxObjListItem* Find(std::string_view id) const { return items_.Find(id); }
  // False when the ID is not bound.
  bool Remove(std::string_view id) { return items_.Remove(id); }
  int32_t Count() const { return items_.Count(); }

 private:
  TVxDict<TVxObjListItem> items_;
};

}  // namespace vx
