#pragma once

// The image dialog's window: borderless and modal, the picture at (0, 0) in the window's size,
// the text box over it when the dialog has a text, and the auto-close timer when it has a
// delay. A release of any mouse button over the picture is a click (clicks in the text box are
// the text box's); only a click that decides, or the timer, may close it: Esc and the window
// manager's close are refused until then.

#include <QDialog>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/gui/timer.h"
#include "vexa/dialogs/dialog.h"
#include "vexa/dialogs/hot_spot_list.h"
#include "vexa/dialogs/image_dialogs.h"

namespace vx {

class TVxHTMLViewer;
class TVxResManager;

class TVxDialogForm final : public QDialog {
 public:
  // Builds the window from the dialog's values, placed but not shown. A picture or a text-box
  // page that cannot be loaded raises the resource manager's or the picture loader's error.
  TVxDialogForm(const TVxDialog& dialog, TVxResManager& resources);
  ~TVxDialogForm() override;

  // The name of the hot spot whose click closed the window; "" until then and for any other close.
  const std::string& Result() const { return result_; }
  // The control that shows the picture and takes the clicks.
  QWidget& Picture() const { return *picture_; }
  // The text box, nullptr without a text.
  TVxHTMLViewer* TextBox() const { return textBox_.get(); }

  // A click at a picture point, as the picture control reports it.
  void PictureClicked(int x, int y);

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void LoadPicture(const TVxDialog& dialog, TVxResManager& resources);
  void CreateTextBox(const TVxDialog& dialog, TVxResManager& resources);
  void CloseWith(std::string result);

  TVxHotSpotList hotSpots_;
  bool clicksIgnored_;
  bool closeAllowed_ = false;
  std::string result_;
  plat::Bitmap bitmap_;
  QWidget* picture_;
  std::unique_ptr<TVxHTMLViewer> textBox_;
  std::unique_ptr<plat::Timer> timer_;
};

// The real window, for the program to install.
class TVxFormImageDialogs final : public TVxImageDialogs {
 public:
  std::string Execute(const TVxDialog& dialog) override;
};

}  // namespace vx
