#pragma once

// The boxes on Qt widgets. Needs a QApplication for as long as it is installed. Message boxes
// and questions carry the application's display name as their title.

#include <QDialog>
#include <QPointer>

#include "platform/dialogs/dialogs.h"

namespace plat {

class QtDialogs final : public Dialogs {
 public:
  QtDialogs() = default;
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
  // The status box belongs to the window it was shown over, which may take it along when it
  // closes; the flag still says a box was shown until HideStatusBox.
  QPointer<QDialog> statusBox_;
  bool statusShown_ = false;
};

}  // namespace plat
