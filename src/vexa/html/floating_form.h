#pragma once

// What the glossary and comment windows share: a borderless tool window that stays on top of the
// others, of a fixed client size (not scaled with the screen's font size), black under a
// background picture of the course, with a transparent close button over the picture that hides
// the window. The form paints the picture itself, so a press on any point that no child control
// covers drags the window: by the window manager where the platform offers that, by the form's
// own move otherwise (as on the offscreen platform).

#include <QPoint>
#include <QWidget>
#include <optional>
#include <string_view>

#include "platform/graphics/bitmap.h"

namespace vx {

class TVxButton;
class TVxResManager;

class TVxFloatingForm : public QWidget {
 public:
  TVxFloatingForm(const TVxFloatingForm&) = delete;
  TVxFloatingForm& operator=(const TVxFloatingForm&) = delete;

  // Ends the form for its owner: the window hides at once and is freed once control is back in
  // the event loop, so that code of the form that is still running finishes first.
  virtual void DestroyLater();

  // The width of the screen the window is on; 0 without a screen.
  int ScreenWidth() const;
  TVxButton& CloseButton() const { return *closeButton_; }

 protected:
  // Hidden, at (0, 0), with the close button at the place given. A window of its owner (none:
  // of its own), which frees the form with itself.
  TVxFloatingForm(QWidget* owner, QSize clientSize, QRect closeButton);

  // Loads the ".img" picture that the form paints at (0, 0), at its own size. On failure the
  // error travels on (the resource manager's, or the picture loader's for damaged data) and the
  // form keeps the picture it had.
  void LoadBackground(TVxResManager& resources, std::string_view name);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  plat::Bitmap background_;
  TVxButton* closeButton_;
  // Where the press of our own move grabbed the window, in its coordinates.
  std::optional<QPoint> grabbedAt_;
};

}  // namespace vx
