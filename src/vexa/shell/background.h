#pragma once

// The scene view's background: the sprite engine's background, unchanged.

#include "ka/background.h"

namespace vx {

class TVxBackground : public ka::TBackground {
 public:
  using ka::TBackground::TBackground;
};

}  // namespace vx
