#include "vexa/exercises/gap.h"

namespace vx {

void TIVxGap::KeyUp(int32_t key, const plat::ShiftState& shift) {
  if (key != kVkReturn || shift.shift || shift.ctrl || shift.alt) return;
  // A copy, because the handler may free the gap.
  const std::function<void(TIVxGap&)> onEnter = OnEnter;
  if (onEnter) onEnter(*this);
}

TVxTextWidth GapFontWidth(plat::Canvas& canvas, const plat::Font& gapFont) {
  return [&canvas, gapFont](std::string_view text) {
    const plat::Font own = canvas.font;
    canvas.font = gapFont;
    const int width = canvas.TextWidth(text);
    canvas.font = own;
    return width;
  };
}

}  // namespace vx
