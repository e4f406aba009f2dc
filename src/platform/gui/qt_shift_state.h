#pragma once

#include <Qt>

#include "platform/gui/shift_state.h"

namespace plat {

// The shift state of a Qt input event: its keyboard modifiers and the mouse buttons held.
ShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                        bool doubleClick);

}  // namespace plat
