/*
 * Builds mouse events by hand and sends them directly, so the widget's handlers have finished when
 * a call returns and a test can check their effects at once.
 */
#pragma once

// Mouse events delivered to a widget as the window system would.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace vx::test {

inline void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget.mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, button, button, x, y);
}

inline void Release(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  // Qt leaves the released button out of the held ones, hence NoButton here.
  SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, x, y);
}

}  // namespace vx::test
