#pragma once

// The program's top-level windows around a long piece of work that keeps the message loop
// running: the other windows must not take input meanwhile, while the main window stays usable,
// and the main window has the focus again afterwards.

#include <memory>

class QWidget;

namespace plat {

// Disables every visible, enabled top-level window but the main window for its lifetime, and
// enables again those it disabled (the ones still there) when it ends, whatever ended it.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(QWidget* mainWindow);
  ~OtherWindowsDisabled();
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  class Windows;
  std::unique_ptr<Windows> disabled_;
};

// Raises the window, makes it the active one and gives it the keyboard focus; nothing for
// nullptr.
void FocusWindow(QWidget* window);

}  // namespace plat
