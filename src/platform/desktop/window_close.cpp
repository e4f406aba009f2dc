#include "platform/desktop/window_close.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/close_request.h"
#include "platform/text/ansi_text.h"

// Xlib defines macros (Bool, Status, None) that clash with other headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace plat {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// A title is a short text; anything longer than this is no match anyway.
constexpr long kMaxTitleLongs = 1024;

// Errors of the server about windows that go away while they are looked at are expected here;
// the handler the process had is put back afterwards.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

class OwnConnection {
 public:
  OwnConnection() : display_(XOpenDisplay(nullptr)) {
    if (display_) previousHandler_ = XSetErrorHandler(IgnoreError);
  }
  ~OwnConnection() {
    if (!display_) return;
    XCloseDisplay(display_);
    XSetErrorHandler(previousHandler_);
  }
  OwnConnection(const OwnConnection&) = delete;
  OwnConnection& operator=(const OwnConnection&) = delete;

  Display* display() const { return display_; }

 private:
  Display* display_;
  XErrorHandler previousHandler_ = nullptr;
};

struct Property {
  Atom type = 0;
  std::string bytes;
};

std::optional<Property> ReadProperty(Display* display, Window window, Atom name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, name, 0, kMaxTitleLongs, False, AnyPropertyType, &type,
                         &format, &count, &remaining, &data) != Success) {
    return std::nullopt;
  }
  std::optional<Property> property;
  if (data && type != 0 && format == 8) {
    property = Property{type, std::string(reinterpret_cast<const char*>(data), count)};
  }
  if (data) XFree(data);
  return property;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (unsigned char c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// The title in UTF-8: _NET_WM_NAME, else WM_NAME, which is Latin-1 when of type STRING.
std::optional<std::string> Utf8Title(Display* display, Window window) {
  if (std::optional<Property> name =
          ReadProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False))) {
    return name->bytes;
  }
  std::optional<Property> name = ReadProperty(display, window, XA_WM_NAME);
  if (!name) return std::nullopt;
  return name->type == XA_STRING ? Latin1ToUtf8(name->bytes) : name->bytes;
}

bool HasWmState(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  const bool has = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type,
                                      &format, &count, &remaining, &data) == Success &&
                   type != 0;
  if (data) XFree(data);
  return has;
}

std::vector<Window> Children(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(display, window, &root, &parent, &children, &count))
    list.assign(children, children + count);
  if (children) XFree(children);
  return list;
}

// A window manager puts each program's top-level window into a frame of its own and marks the
// program's window with WM_STATE; without one, the root's child is the program's window itself.
Window ClientWindow(Display* display, Window topLevel) {
  if (HasWmState(display, topLevel)) return topLevel;
  std::deque<Window> pending{topLevel};
  while (!pending.empty()) {
    const Window window = pending.front();
    pending.pop_front();
    for (Window child : Children(display, window)) {
      if (HasWmState(display, child)) return child;
      pending.push_back(child);
    }
  }
  return topLevel;
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// A window that a program has closed but keeps (hidden) is no longer its window on the screen.
std::optional<Window> FindWindowByTitle(Display* display, const std::string& utf8Title) {
  const std::vector<Window> stack = Children(display, DefaultRootWindow(display));
  for (auto topLevel = stack.rbegin(); topLevel != stack.rend(); ++topLevel) {
    const Window client = ClientWindow(display, *topLevel);
    if (Viewable(display, client) && Utf8Title(display, client) == utf8Title) return client;
  }
  return std::nullopt;
}

}  // namespace

WindowCloseResult CloseWindowByTitle(std::string_view title, int timeoutMilliseconds) {
  const OwnConnection connection;
  Display* display = connection.display();
  if (!display) return WindowCloseResult::NoDisplay;
  const std::optional<Window> window = FindWindowByTitle(display, AnsiToUtf8(title));
  if (!window) return WindowCloseResult::NoWindow;
  RequestWindowClose(display, *window);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (Viewable(display, *window)) {
    if (std::chrono::steady_clock::now() >= deadline) return WindowCloseResult::StillOpen;
    std::this_thread::sleep_for(kPollInterval);
  }
  return WindowCloseResult::Closed;
}

}  // namespace plat
