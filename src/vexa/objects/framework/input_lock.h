#pragma once

// The input lock of transitions and animations: while it is held, the learner's mouse and key
// input to the main window is dropped; posted messages and timers still run. A run that fails
// while holding it gives it back through the bytecode guard.

#include <string_view>

namespace vx {

// The unit that the assertion failures of a missing main window name.
inline constexpr std::string_view kScriptObjectsUnit = "VxObjs";

// Locks the main window's input; an assertion failure without a main window.
void LockInput();

// First runs every pending message (queued clicks, posted transitions, deferred calls; they may
// run bytecode, nested), then unlocks the main window's input; an assertion failure without a
// main window.
void UnlockInput();

}  // namespace vx
