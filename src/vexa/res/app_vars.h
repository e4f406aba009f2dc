#pragma once

// The application variable store: one in-memory store for the whole run, shared by every
// script interpreter, the System object and the users.

#include <string_view>

#include "vexa/res/reg.h"

namespace vx {

// Set when the store is made to the Windows directory (ka::GetWindowsDir, the program's data
// directory).
inline constexpr std::string_view kWindowsDirVar = "_windowsDir";

TVxReg& GetAppVars();

}  // namespace vx
