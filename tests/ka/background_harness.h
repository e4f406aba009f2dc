#pragma once

// A background shown on the offscreen screen that records the window's paint requests, and
// helpers that deliver mouse events to it as the window system would.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <vector>

#include "ka/background.h"
#include "ka/geometry.h"

namespace ka::test {

class TRecordingBackground : public TBackground {
 public:
  // Shown at the given size (inside parent, when given, which is shown too), with the first
  // paint done and forgotten.
  TRecordingBackground(int width, int height, QWidget* parent = nullptr) : TBackground(parent) {
    resize(width, height);
    if (parent != nullptr) parent->show();
    show();
    QCoreApplication::processEvents();
    paints.clear();
  }

  std::vector<TRect> paints;

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect r = event->rect();
    paints.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    TBackground::paintEvent(event);
  }
};

inline void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, widget.mapToGlobal(local), button, held, modifiers);
  QCoreApplication::sendEvent(&widget, &event);
}

inline void Press(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonPress, button, button, x, y);
}

inline void Release(QWidget& widget, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
  SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton, x, y);
}

inline void Move(QWidget& widget, int x, int y, Qt::MouseButtons held = Qt::NoButton) {
  SendMouse(widget, QEvent::MouseMove, Qt::NoButton, held, x, y);
}

}  // namespace ka::test
