/*
 * Answers the screen's resolution, trying the override first, then the primary screen, then 96.
 */
#include "platform/graphics/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/graphics/font.h"

namespace plat {
namespace {

int gDpiOverride = 0;

}  // namespace

int ScreenDpi() {
  if (gDpiOverride > 0) return gDpiOverride;
  // A plain QCoreApplication has no screens, so the application's type is checked before asking
  // for one.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return kTextDpi;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kTextDpi;
  const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
  return dpi > 0 ? dpi : kTextDpi;
}

void SetScreenDpiOverride(int dpi) { gDpiOverride = dpi; }

}  // namespace plat
