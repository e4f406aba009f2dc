#pragma once

// The hooks through which the scene machinery of the System object reaches the script classes
// that take part in it: what the animations move.

#include "ka/geometry.h"

namespace vx {

// A script object that the slide moves: a sprite object.
class TVxMovableObject {
 public:
  virtual ~TVxMovableObject() = default;
  virtual ka::TPoint TopLeft() const = 0;
  // The centre of the bounds, halves toward zero.
  virtual ka::TPoint CenterPoint() const = 0;
  virtual void SetTopLeft(ka::TPoint topLeft) = 0;
};

// The hit animation that the hit timer steps. It names the objects it moves by their handles
// and finds them again at every step, so that a destroyed object is simply left out.
class TVxSteppedAnimation {
 public:
  virtual ~TVxSteppedAnimation() = default;
  // Moves everything by one step; false when no steps are left.
  virtual bool Step() = 0;
};

}  // namespace vx
