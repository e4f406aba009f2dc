#pragma once

// The process-wide quit flag: false at start, set once when the program quits and never cleared
// afterwards. Every run of the stack machine ends at its next instruction once it is set, and
// every later run returns at once.

namespace vx {

bool QuitRequested();
void RequestQuit();

// Tests run many programs in one process; nothing else may clear the flag.
void ClearQuitRequestForTesting();

}  // namespace vx
