#include "platform/dialogs/dialogs.h"

#include <cstdio>
#include <utility>

#include "platform/text/ansi_text.h"

namespace plat {
namespace {

// Used before the GUI exists and in tools: boxes are written to stderr, questions refused.
class ConsoleDialogs final : public Dialogs {
 public:
  void ShowMessageBox(BoxKind, std::string_view text) override { Print(text); }
  bool AskYesNo(BoxKind, std::string_view text) override {
    Print(text);
    return false;
  }
  int ShowChoiceBox(std::string_view text, std::string_view, BoxPosition,
                    std::string_view) override {
    Print(text);
    return 0;
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { return false; }
  bool HideStatusBox() override { return false; }

 private:
  static void Print(std::string_view text) {
    std::string utf8 = AnsiToUtf8(text);
    std::fprintf(stderr, "%s\n", utf8.c_str());
  }
};

ConsoleDialogs gConsoleDialogs;
// Not owned: nothing here deletes it.
Dialogs* gInstalled = nullptr;

}  // namespace

Dialogs& CurrentDialogs() { return gInstalled ? *gInstalled : gConsoleDialogs; }

Dialogs* InstallDialogs(Dialogs* dialogs) { return std::exchange(gInstalled, dialogs); }

}  // namespace plat
