#include "platform/gui/qt_num_lock.h"

#include <QGuiApplication>

// Xlib defines macros (Bool, Status, None) that break Qt's headers: it comes last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace plat {
namespace {

std::optional<bool> gStateForTesting;

}  // namespace

bool IsNumLockOn() {
  if (gStateForTesting) return *gStateForTesting;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  // The indicator's number differs between keyboard maps; its name does not.
  Bool on = False;
  const Atom numLock = XInternAtom(display, "Num Lock", False);
  if (!XkbGetNamedIndicator(display, numLock, nullptr, &on, nullptr, nullptr)) return false;
  return on == True;
}

void SetNumLockStateForTesting(std::optional<bool> on) { gStateForTesting = on; }

}  // namespace plat
