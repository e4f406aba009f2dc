#include "vexa/dialogs/image_dialogs.h"

#include <cstdio>
#include <utility>

#include "platform/text/ansi_text.h"
#include "vexa/dialogs/dialog.h"

namespace vx {
namespace {

// Used before the GUI exists: the dialog is written to stderr and closes as if nothing was hit.
class ConsoleImageDialogs final : public TVxImageDialogs {
 public:
  std::string Execute(const TVxDialog& dialog) override {
    const std::string picture = plat::AnsiToUtf8(dialog.imageResName);
    const std::string text = plat::AnsiToUtf8(dialog.text);
    std::fprintf(stderr, "Image dialog: %s %s\n", picture.c_str(), text.c_str());
    return {};
  }
};

ConsoleImageDialogs gConsoleImageDialogs;
TVxImageDialogs* gInstalled = nullptr;

}  // namespace

TVxImageDialogs& CurrentImageDialogs() { return gInstalled ? *gInstalled : gConsoleImageDialogs; }

TVxImageDialogs* InstallImageDialogs(TVxImageDialogs* dialogs) {
  return std::exchange(gInstalled, dialogs);
}

}  // namespace vx
