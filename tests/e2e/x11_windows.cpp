#include "e2e/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

#include "platform/desktop/close_request.h"

namespace vexa_test {
namespace {

std::optional<long> ProcessOf(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count;
  unsigned long remaining;
  unsigned char* data = nullptr;
  std::optional<long> pid;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data && format == 32 && count == 1) {
    // Xlib hands back format 32 items as an array of long, even where long is 64 bits, so the cast
    // must not be to a 32-bit type.
    pid = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return pid;
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Xlib's default handler ends the process on a protocol error. With this one, a call on a vanished
// window returns failure instead. The handler is process-wide, not per connection.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

X11Windows::X11Windows() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreError); }

X11Windows::~X11Windows() {
  if (display_) XCloseDisplay(display_);
}

std::optional<unsigned long> X11Windows::FindWindow(pid_t process) {
  Window root;
  Window parent;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<unsigned long> found;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      if (ProcessOf(display_, children[i]) == process && IsMapped(display_, children[i])) found = children[i];
    }
  }
  if (children) XFree(children);
  return found;
}

std::optional<unsigned long> X11Windows::WaitForWindow(pid_t process, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The clock is tested before the search, so a zero timeout returns nullopt without looking.
  while (std::chrono::steady_clock::now() < deadline) {
    if (std::optional<unsigned long> window = FindWindow(process)) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

bool X11Windows::Viewable(unsigned long window) const { return IsMapped(display_, window); }

bool X11Windows::WaitUntilGone(unsigned long window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Viewable(window)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

WindowPicture X11Windows::Picture(unsigned long window) {
  WindowPicture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window, &attributes)) return picture;
  XImage* image = XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  // Width and height are set only after this check, so a failed capture stays 0 x 0 with no
  // pixels.
  if (!image) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Keeps the low 24 bits: 0xFF336699 becomes 0x336699.
      picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    }
  }
  XDestroyImage(image);
  return picture;
}

void X11Windows::RequestClose(unsigned long window) { plat::RequestWindowClose(display_, window); }

}  // namespace vexa_test
