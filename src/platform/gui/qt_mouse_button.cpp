/*
 * Maps the left, right and middle buttons one to one; any other value, Qt::NoButton included,
 * gives nullopt.
 */
#include "platform/gui/qt_mouse_button.h"

namespace plat {

std::optional<MouseButton> ToMouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace plat
