#pragma once

#include <string>
#include <string_view>

namespace ka {

inline constexpr std::string_view kInternalErrorText = "INTERNAL ERROR";

// Exit code of a process ended by an internal error.
inline constexpr int kInternalErrorExitCode = 3;

// The halt for programming errors: when the condition fails, shows an error box with one OK
// button reading "INTERNAL ERROR" (and " (reason)" when a reason is given), then ends the
// process at once with a non-zero exit code. Script objects are not destroyed.
void InternalCheck(bool condition, std::string_view reason = {});

// The same halt without a condition.
[[noreturn]] void InternalError(std::string_view reason = {});

// Fuzz targets must survive the halt that bad bytecode can reach: a handler set here runs in
// place of ending the process, after the box, and must leave by throwing. nullptr restores the
// exit.
using InternalErrorHandler = void (*)(std::string_view reason);
void SetInternalErrorHandlerForTesting(InternalErrorHandler handler);

// The box text for a reason: "INTERNAL ERROR" or "INTERNAL ERROR (reason)".
std::string InternalErrorText(std::string_view reason);

}  // namespace ka
