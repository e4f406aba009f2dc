#pragma once

#include "ka/background.h"

namespace vx {

// The scene view's background: the sprite engine's background as it is.
class TVxBackground : public ka::TBackground {
 public:
  using TBackground::TBackground;
};

}  // namespace vx
