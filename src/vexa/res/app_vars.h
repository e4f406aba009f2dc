#pragma once

// The application variable store: one in-memory store for the whole run, shared by every
// script interpreter, the System object and the users.

#include <string_view>

#include "vexa/res/reg.h"

namespace vx {

// Set when the store is made to the Windows directory (ka::GetWindowsDir, the program's data
// directory).
inline constexpr std::string_view kWindowsDirVar = "_windowsDir";

// Made at the first call.
TVxReg& GetAppVars();
// Drops the store, so that the next GetAppVars makes a new one as a new process does (with the
// Windows directory of that moment): for players that stand for processes of their own in one
// process (process_state.h).
void ForgetAppVars();

}  // namespace vx
