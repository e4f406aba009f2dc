#pragma once

// The command classes of one interpreter; a class's position is its script class index.

#include <cstdint>
#include <memory>
#include <vector>

#include "vexa/script/script_class.h"

namespace vx {

class TVxClassList {
 public:
  void Add(std::unique_ptr<TVxClass> scriptClass) { classes_.push_back(std::move(scriptClass)); }
  int32_t Count() const { return static_cast<int32_t>(classes_.size()); }
  // The class at the index, or nullptr outside 0 to Count - 1.
  TVxClass* Get(int32_t index) const {
    return index >= 0 && index < Count() ? classes_[static_cast<size_t>(index)].get() : nullptr;
  }

 private:
  std::vector<std::unique_ptr<TVxClass>> classes_;
};

}  // namespace vx
