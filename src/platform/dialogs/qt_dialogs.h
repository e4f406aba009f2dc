#pragma once

// The boxes on Qt widgets. Needs a QApplication for as long as it is installed. Message boxes
// and questions carry the application's display name as their title.

#include <memory>

#include "platform/dialogs/dialogs.h"

class QDialog;

namespace plat {

class QtDialogs final : public Dialogs {
 public:
  QtDialogs();
  ~QtDialogs() override;
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  void ShowMessageBox(BoxKind kind, std::string_view text) override;
  bool AskYesNo(BoxKind kind, std::string_view text) override;
  int ShowChoiceBox(std::string_view text, std::string_view caption, BoxPosition position,
                    std::string_view buttons) override;
  bool ShowStatusBox(std::string_view text, std::string_view caption) override;
  bool HideStatusBox() override;

 private:
  std::unique_ptr<QDialog> statusBox_;
};

}  // namespace plat
