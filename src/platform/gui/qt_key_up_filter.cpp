#include "platform/gui/qt_key_up_filter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/gui/qt_shift_state.h"
#include "platform/gui/qt_virtual_key.h"

namespace plat {

KeyUpFilter::KeyUpFilter(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

bool KeyUpFilter::eventFilter(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::KeyRelease || !handler_) return false;
  const auto* keyEvent = static_cast<const QKeyEvent*>(event);
  if (keyEvent->isAutoRepeat()) return false;
  const int32_t key = VirtualKeyOf(*keyEvent);
  if (key == 0) return false;
  const ShiftState shift =
      ToShiftState(keyEvent->modifiers(), QGuiApplication::mouseButtons(), false);
  // The handler may free the control and with it this filter: nothing of either is touched
  // after it, and a freed control gets no more of its event.
  const QPointer<QObject> alive(receiver);
  const KeyUpHandler handler = handler_;
  handler(key, shift);
  return alive.isNull();
}

}  // namespace plat
