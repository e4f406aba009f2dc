#pragma once

#include <cstdint>

#include "platform/gui/shift_state.h"

namespace vx {

// The integer event routines receive for a shift state: Shift 1, Alt 2, Ctrl 4, left button 8,
// right button 16, middle button 32, double click 64, added up.
int32_t ShiftStateToInt(const plat::ShiftState& state);

}  // namespace vx
