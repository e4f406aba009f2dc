#pragma once

// The keys and mouse buttons held during an input event, and whether it was a double click.

namespace plat {

struct ShiftState {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool left = false;
  bool right = false;
  bool middle = false;
  bool doubleClick = false;
};

}  // namespace plat
