#include "vexa/objects/framework/shift_state.h"

namespace vx {

int32_t ShiftStateToInt(const plat::ShiftState& state) {
  return (state.shift ? 1 : 0) + (state.alt ? 2 : 0) + (state.ctrl ? 4 : 0) + (state.left ? 8 : 0) +
         (state.right ? 16 : 0) + (state.middle ? 32 : 0) + (state.doubleClick ? 64 : 0);
}

}  // namespace vx
