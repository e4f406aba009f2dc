#pragma once

// Every modal and modeless box the engine shows, behind one interface. The Qt implementation
// (qt_dialogs.h) is installed by the program at start; until then, and in tests that install
// nothing, boxes go to stderr and questions answer "No" / 0. Tests install RecordingDialogs
// (tests/support) to script the answers.
//
// All texts are 8-bit (Windows-1252).

#include <string>
#include <string_view>

namespace plat {

enum class BoxKind {
  Plain,         // no icon, one OK button
  Information,   // information icon, one OK button
  Warning,       // warning icon, one OK button
  Error,         // error icon, one OK button
  Confirmation,  // question icon; the kind of Yes/No questions
};

// Where a choice box comes up, after the form positions the boxes are given.
enum class BoxPosition { ScreenCenter, DesktopCenter, OwnerFormCenter };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A box with one OK button; returns when the learner closes it.
  virtual void ShowMessageBox(BoxKind kind, std::string_view text) = 0;

  // A question with Yes and No buttons; true for Yes.
  virtual bool AskYesNo(BoxKind kind, std::string_view text) = 0;

  // The choice box: one button per caption of the "|"-separated list; returns 10 + i for
  // button i (counted from 1) and 0 when no box was shown.
  virtual int ShowChoiceBox(std::string_view text, std::string_view caption, BoxPosition position,
                            std::string_view buttons) = 0;

  // The one modeless status box: false when one is already shown (show) or none is (hide).
  virtual bool ShowStatusBox(std::string_view text, std::string_view caption) = 0;
  virtual bool HideStatusBox() = 0;
};

// The dialogs currently installed (never null).
Dialogs& CurrentDialogs();

// Installs dialogs for the whole process; nullptr restores the console fallback. The caller
// keeps ownership and must outlive its installation. Returns the dialogs installed before
// (nullptr for the console fallback), so that a temporary installation can be undone.
Dialogs* InstallDialogs(Dialogs* dialogs);

}  // namespace plat
