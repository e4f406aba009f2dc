#pragma once

// Closing another program's window by its title, as a window manager closes it: the close
// request WM_DELETE_WINDOW on the X display. It works on a display connection of its own, so it
// needs no application object and leaves the program's own windows alone.

#include <string_view>

namespace plat {

enum class WindowCloseResult {
  NoDisplay,  // there is no X display to look on
  NoWindow,   // no top-level window has the title
  Closed,     // the window went within the time
  StillOpen,  // it was asked, and was still there when the time ran out
};

// Asks the first viewable top-level window, from the top of the stack down, whose title
// (_NET_WM_NAME, else WM_NAME) equals the 8-bit title exactly to close, and waits up to the time
// for it to go. Blocks the calling thread meanwhile: nothing of this program runs.
WindowCloseResult CloseWindowByTitle(std::string_view title, int timeoutMilliseconds);

}  // namespace plat
