#pragma once

// The two messages through which the System object defers work to the message loop. Both are
// posted to the scene view (never sent), with the System object's handle as WParam: the view
// acts on them only when WParam is the System object.

#include <string_view>

namespace vx {

// LParam: the address of the new scene routine; 0 leaves the current scene and quits.
inline constexpr std::string_view kTransitionToMessageName = "TAVRIMEX/VEXA/WM_VEXA_TRANSITIONTO";
// LParam: the address of a bytecode routine, run later with the value 0.
inline constexpr std::string_view kCallNotifyHandlerMessageName =
    "TAVRIMEX/VEXA/WM_VEXA_CALLNOTIFYHANDLER";

// The message numbers, registered at the first call; needs a QCoreApplication.
int GetTransitionToMsg();
int GetCallNotifyHandlerMsg();

}  // namespace vx
