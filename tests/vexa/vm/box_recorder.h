/*
 * Keeps message boxes in call order for a test to inspect and answers the other dialogs with a
 * fixed false or 0, so code under test never waits for a user.
 */
#pragma once

// Installs itself as the process's dialogs for one test and records every message box.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace vx::test {

class BoxRecorder : public plat::Dialogs {
 public:
  BoxRecorder() { plat::InstallDialogs(this); }
  // Passes null instead of restoring earlier dialogs, so the lifetimes of two recorders must not
  // overlap.
  ~BoxRecorder() override { plat::InstallDialogs(nullptr); }

  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    boxes.emplace_back(kind, std::string(text));
  }
  bool AskYesNo(plat::BoxKind, std::string_view) override { return false; }
  int ShowChoiceBox(std::string_view, std::string_view, plat::BoxPosition,
                    std::string_view) override {
    return 0;
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { return false; }
  bool HideStatusBox() override { return false; }

  std::vector<std::pair<plat::BoxKind, std::string>> boxes;
};

}  // namespace vx::test
