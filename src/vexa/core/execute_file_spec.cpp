#include "vexa/core/execute_file_spec.h"

#include "ka/file_utils.h"
#include "ka/text_utils.h"
#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"

namespace vx {

std::string ExecutionErrorText(std::string_view file, std::string_view parameters, int code) {
  std::string text(kExecutionErrorHeading);
  text += "\n\n   File = \"";
  text += file;
  text += "\"\n   Parameters = \"";
  text += parameters;
  text += "\"\n   Error code = ";
  text += std::to_string(code);
  return text;
}

void ExecuteFileSpec(std::string_view command, std::string_view workingDirectory) {
  std::string spec = ka::ReplaceAll(command, kDesktopDirMacro, ka::GetDesktopDir());
  bool hidden = spec.starts_with(kHidePrefix);
  if (hidden) spec.erase(0, kHidePrefix.size());

  std::string file = spec;
  std::string parameters;
  if (size_t bar = spec.find('|'); bar != std::string::npos) {
    file = spec.substr(0, bar);
    parameters = spec.substr(bar + 1);
  }

  int code = plat::ShellOpen(file, plat::SplitCommandLine(parameters), workingDirectory, hidden);
  if (!plat::ShellSucceeded(code)) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error,
                                          ExecutionErrorText(file, parameters, code));
  }
}

}  // namespace vx
