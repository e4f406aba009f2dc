#include "vexa/dialogs/installer_text.h"

#include "vexa/core/debug_log.h"
#include "vexa/shell/config.h"

namespace vx {
namespace {

std::string gProductName;

bool IsUsedAsStored(int number) {
  return number == kTextTimeLeftLabel || number == kTextRateLabel || number == kTextCancelButton;
}

}  // namespace

std::string ExpandNewlineEscapes(std::string_view text) {
  std::string expanded;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      expanded += "\r\n";
      ++i;
    } else {
      expanded += text[i];
    }
  }
  return expanded;
}

std::string InstallerText(int number, std::initializer_list<ka::FormatArg> args) {
  const std::string& stored = GetConfig().InstallerText(number);
  ka::FormattedText formatted =
      ka::FormatText(IsUsedAsStored(number) ? stored : ExpandNewlineEscapes(stored), args);
  for (const std::string& problem : formatted.problems) {
    TryWriteDebugLog("Installer text " + std::to_string(number) + ": " + problem);
  }
  return std::move(formatted.text);
}

const std::string& InstallerProductName() { return gProductName; }

void SetInstallerProductName(std::string_view name) { gProductName = name; }

}  // namespace vx
