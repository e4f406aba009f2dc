#pragma once

// Starting other programs and opening documents. Programs start from an argument list, never
// through a shell. Results are shaped like those of the Windows shell, which the engine's error
// boxes print: above 32 is success, and the failures keep their classic numbers.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr int kShellSuccess = 42;
inline constexpr int kShellOutOfResources = 0;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellAccessDenied = 5;
inline constexpr int kShellOutOfMemory = 8;
inline constexpr int kShellBadFormat = 11;
inline constexpr int kShellNoAssociation = 31;

inline bool ShellSucceeded(int code) { return code > 32; }

using ProcessId = int;  // 0: none

struct StartResult {
  int code = kShellOutOfResources;
  ProcessId process = 0;  // set on success
};

// Splits a parameter text into arguments by the rules of the Windows C runtime: blanks and tabs
// separate; double quotes group and are removed; inside quotes a doubled quote is a literal one;
// backslashes are literal except before a quote, where each pair gives one backslash and an odd
// one left over makes the quote literal. An unclosed quote runs to the end.
std::vector<std::string> SplitCommandLine(std::string_view parameters);

// Starts a program (an 8-bit path, found without regard to case) with the arguments, in the
// working directory ("" for the current one), without waiting. The hidden flag is accepted
// for the callers' sake: a program's windows on the desktop are its own business.
StartResult StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                         std::string_view workingDirectory, bool hidden);

// Opens a document, a folder or a URL with the desktop's handler (xdg-open), without waiting.
// A local path must exist; kShellNoAssociation when no handler is installed.
int OpenDocument(std::string_view target, std::string_view workingDirectory);

// What the shell's "open" does with a file: a URL, document or folder opens with its handler;
// an executable regular file starts with the arguments. A relative file is looked for in the
// working directory and, when it is a bare name, on the PATH.
int ShellOpen(std::string_view file, const std::vector<std::string>& arguments,
              std::string_view workingDirectory, bool hidden);

// Asks a program this process started to end (SIGTERM) and waits up to the time-out for it.
// True when it has ended; false when it goes on running or was not started here.
bool CloseProgram(ProcessId process, int timeoutMilliseconds = 1000);

}  // namespace plat
