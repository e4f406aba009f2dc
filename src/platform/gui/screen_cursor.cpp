/*
 * Keeps the current shape as a single value and mirrors it in at most one entry of Qt's
 * override-cursor stack. gOverridden records that entry, so it is restored once and an override
 * set elsewhere is not popped by a repeated Default.
 */
#include "platform/gui/screen_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace plat {
namespace {

CursorShape gShape = CursorShape::Default;
// Whether the override cursor in place is ours.
bool gOverridden = false;

}  // namespace

CursorShape ScreenCursor() { return gShape; }

void SetScreenCursor(CursorShape shape) {
  gShape = shape;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (shape == CursorShape::Default) {
    if (gOverridden) QGuiApplication::restoreOverrideCursor();
    gOverridden = false;
  } else if (gOverridden) {
    // Changing the entry in place, not pushing a second one, keeps a single restore sufficient.
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    gOverridden = true;
  }
}

}  // namespace plat
