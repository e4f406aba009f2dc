#pragma once

// The window manager's close request: WM_DELETE_WINDOW sent to a window on an open X display.
// What a window manager sends when its close button is pressed; a program may honour or ignore it.

struct _XDisplay;

namespace plat {

void RequestWindowClose(_XDisplay* display, unsigned long window);

}  // namespace plat
