#pragma once

// Running a file command from a course: "[/hide|]file[|parameters]", as scene commands,
// the System object and the manual installation give it.

#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kDesktopDirMacro = "%DESKTOPDIR%";
inline constexpr std::string_view kHidePrefix = "/hide|";
inline constexpr std::string_view kExecutionErrorHeading = "Execution error.";

// The error box text for a file that could not be run.
std::string ExecutionErrorText(std::string_view file, std::string_view parameters, int code);

// Expands "%DESKTOPDIR%", takes off "/hide|", splits the file from its parameters at the first
// "|" and opens the file like the shell's "open" in the working directory, the parameters split
// into arguments by the Windows command-line rules (no shell ever reads them). A failure shows
// the execution error box; the caller is not told.
void ExecuteFileSpec(std::string_view command, std::string_view workingDirectory);

}  // namespace vx
