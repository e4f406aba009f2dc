#include "platform/gui/qt_mouse.h"

#include "platform/gui/qt_shift_state.h"

namespace plat {

std::optional<MouseButton> ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

ShiftState MouseShiftState(const QMouseEvent& event) {
  return ToShiftState(event.modifiers(), event.buttons(),
                      event.type() == QEvent::MouseButtonDblClick);
}

}  // namespace plat
