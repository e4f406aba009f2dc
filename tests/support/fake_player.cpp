// A stand-in for an external lab player, started by the tests as the player program: it opens
// a window with a given title, writes its process id and its arguments to a record file, and
// ends when the window gets the close request (WM_DELETE_WINDOW) or the program a signal.
//
// What it does comes from the environment, so that it takes exactly the arguments the player
// program is given:
//   VEXA_FAKE_PLAYER_RECORD        the record file: the process id, then each argument, one per
//                                  line; written beside and renamed, so it is never seen half
//                                  written, and only once the window is on the screen
//   VEXA_FAKE_PLAYER_TITLE         the window's title, in _NET_WM_NAME and in WM_NAME
//   VEXA_FAKE_PLAYER_WM_NAME       WM_NAME alone, in place of the title there (a program of the
//                                  older kind, when no title is given)
//   VEXA_FAKE_PLAYER_CLOSE_DELAY_MS  how long it takes to close after the request (default 0)
//   VEXA_FAKE_PLAYER_IGNORE_CLOSE  any value: the close request is ignored (a player that hangs)
// The window carries the process id (_NET_WM_PID), as toolkits set it. Without an X display it
// records at once and waits for a signal.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

const char* Setting(const char* name) { return std::getenv(name); }

void WriteRecord(int argc, char** argv) {
  const char* record = Setting("VEXA_FAKE_PLAYER_RECORD");
  if (!record) return;
  const std::string part = std::string(record) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << ::getpid() << '\n';
    for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  }
  std::rename(part.c_str(), record);
}

void SetTitle(Display* display, Window window) {
  const char* title = Setting("VEXA_FAKE_PLAYER_TITLE");
  const char* wmName = Setting("VEXA_FAKE_PLAYER_WM_NAME");
  if (title) {
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::string(title).size()));
  }
  if (const char* name = wmName ? wmName : title) XStoreName(display, window, name);
  const long pid = ::getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
}

void WaitUntilMapped(Display* display, Window window) {
  for (XEvent event;;) {
    XWindowEvent(display, window, StructureNotifyMask, &event);
    if (event.type == MapNotify) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    WriteRecord(argc, argv);
    for (;;) ::pause();
  }
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 160, 120, 0, 0,
                                            WhitePixel(display, DefaultScreen(display)));
  SetTitle(display, window);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  WaitUntilMapped(display, window);
  WriteRecord(argc, argv);

  const bool ignoreClose = Setting("VEXA_FAKE_PLAYER_IGNORE_CLOSE") != nullptr;
  for (XEvent event;;) {
    XNextEvent(display, &event);
    if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow &&
        !ignoreClose) {
      break;
    }
  }
  if (const char* delay = Setting("VEXA_FAKE_PLAYER_CLOSE_DELAY_MS")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return 0;
}
