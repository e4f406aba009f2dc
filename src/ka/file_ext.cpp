#include "ka/file_ext.h"

#include "platform/text/ansi_text.h"

namespace ka {
namespace {

// Where the extension begins, or the name's length when it has none.
size_t ExtensionStart(std::string_view name) {
  size_t dot = name.find_last_of(".\\/");
  return dot == std::string_view::npos || name[dot] != '.' ? name.size() : dot;
}

}  // namespace

std::string LowerExt(std::string_view name) { return plat::AnsiLowerCase(name.substr(ExtensionStart(name))); }

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  return std::string(name.substr(0, ExtensionStart(name))) + std::string(ext);
}

}  // namespace ka
