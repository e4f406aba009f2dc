#include "vexa/view/background_host.h"

#include "platform/transitions/widget_transition.h"

namespace vx {

void TVxBackgroundHost::AddOverlayMessage(int32_t type, std::string_view text) {
  // The log keeps one byte of type, as the script's number arrives; other numbers wrap.
  background_.AddLogMessage(static_cast<uint8_t>(type), text);
}

std::unique_ptr<plat::TransitionEffect> TVxBackgroundHost::NewTransitionEffect(
    plat::TransitionKind kind, int milliseconds) {
  return std::make_unique<plat::WidgetTransition>(&background_, kind, milliseconds);
}

}  // namespace vx
