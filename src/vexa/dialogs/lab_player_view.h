#pragma once

// What a lab-player controller asks of the scene view: where its client area starts on the
// screen, which turns the course's view coordinates into the screen coordinates that the
// player's window settings hold. The System object's host answers it, so that the controllers
// name no widget.

#include "ka/geometry.h"

namespace vx {

class TVxLabPlayerView {
 public:
  virtual ~TVxLabPlayerView() = default;
  // The screen position of the view's client origin, in pixels.
  virtual ka::TPoint ClientOriginOnScreen() const = 0;
};

}  // namespace vx
