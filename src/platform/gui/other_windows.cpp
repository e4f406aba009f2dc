#include "platform/gui/other_windows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace plat {

class OtherWindowsDisabled::Windows {
 public:
  std::vector<QPointer<QWidget>> list;
};

OtherWindowsDisabled::OtherWindowsDisabled(QWidget* mainWindow)
    : disabled_(std::make_unique<Windows>()) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == mainWindow || !window->isVisible() || !window->isEnabled()) continue;
    window->setEnabled(false);
    disabled_->list.emplace_back(window);
  }
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
  for (const QPointer<QWidget>& window : disabled_->list) {
    if (window) window->setEnabled(true);
  }
}

void FocusWindow(QWidget* window) {
  if (!window) return;
  window->raise();
  window->activateWindow();
  window->setFocus();
}

}  // namespace plat
