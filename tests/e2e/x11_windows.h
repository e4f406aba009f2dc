#pragma once

// What the end-to-end tests do to the program's windows on the X display that xvfb-run gives
// them: find a process's window, take a picture of it, and close it as a window manager does.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

struct _XDisplay;

namespace vexa_test {

struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
  uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class X11Windows {
 public:
  // Opens $DISPLAY; Open tells whether that worked. Errors of the X server (a window that went
  // away meanwhile) are ignored.
  X11Windows();
  ~X11Windows();
  X11Windows(const X11Windows&) = delete;
  X11Windows& operator=(const X11Windows&) = delete;

  bool Open() const { return display_ != nullptr; }

  // A viewable top-level window of the process (by its _NET_WM_PID), once one appears.
  std::optional<unsigned long> WaitForWindow(pid_t process, std::chrono::milliseconds timeout);

  // Whether the window is mapped on the screen (false once it no longer exists).
  bool Viewable(unsigned long window) const;

  // Waits until the window is no longer viewable (or no longer exists).
  bool WaitUntilGone(unsigned long window, std::chrono::milliseconds timeout);

  WindowPicture Picture(unsigned long window);

  // The window manager's close request (WM_DELETE_WINDOW).
  void RequestClose(unsigned long window);

 private:
  std::optional<unsigned long> FindWindow(pid_t process);

  ::_XDisplay* display_ = nullptr;
};

}  // namespace vexa_test
