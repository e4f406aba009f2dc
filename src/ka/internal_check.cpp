#include "ka/internal_check.h"

#include <cstdlib>
#include <string>

#include "platform/dialogs/dialogs.h"

namespace ka {

namespace {
InternalErrorHandler internalErrorHandler = nullptr;
}  // namespace

void SetInternalErrorHandlerForTesting(InternalErrorHandler handler) {
  internalErrorHandler = handler;
}

std::string InternalErrorText(std::string_view reason) {
  std::string text(kInternalErrorText);
  if (!reason.empty()) {
    text += " (";
    text += reason;
    text += ")";
  }
  return text;
}

void InternalError(std::string_view reason) {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, InternalErrorText(reason));
  if (internalErrorHandler != nullptr) internalErrorHandler(reason);
  // Also reached when a handler returns, which keeps the noreturn promise; _Exit runs no
  // destructors or atexit functions.
  std::_Exit(kInternalErrorExitCode);
}

void InternalCheck(bool condition, std::string_view reason) {
  if (!condition) InternalError(reason);
}

}  // namespace ka
