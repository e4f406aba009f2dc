#pragma once

// The image dialog behind one interface, installed as the boxes are (platform/dialogs): the
// program installs the real window (dialog_form.h) at start; until then, and in tests that
// install nothing, a dialog is written to stderr and closes with "". Tests install
// RecordingImageDialogs (tests/support) to answer by hot spot.

#include <string>

namespace vx {

class TVxDialog;

class TVxImageDialogs {
 public:
  virtual ~TVxImageDialogs() = default;

  // Shows the dialog modally; the name of the hot spot whose click closed it, or "".
  virtual std::string Execute(const TVxDialog& dialog) = 0;
};

// The image dialogs currently installed (never null).
TVxImageDialogs& CurrentImageDialogs();

// Installs image dialogs for the whole process; nullptr restores the console fallback. The
// caller keeps ownership and must outlive its installation. Returns what was installed before
// (nullptr for the console fallback).
TVxImageDialogs* InstallImageDialogs(TVxImageDialogs* dialogs);

}  // namespace vx
