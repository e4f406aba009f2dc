#include "platform/gui/qt_shift_state.h"

namespace plat {

ShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                        bool doubleClick) {
  ShiftState state;
  state.shift = modifiers.testFlag(Qt::ShiftModifier);
  state.alt = modifiers.testFlag(Qt::AltModifier);
  state.ctrl = modifiers.testFlag(Qt::ControlModifier);
  state.left = buttons.testFlag(Qt::LeftButton);
  state.right = buttons.testFlag(Qt::RightButton);
  state.middle = buttons.testFlag(Qt::MiddleButton);
  state.doubleClick = doubleClick;
  return state;
}

}  // namespace plat
