#include "platform/gui/qt_input_lock.h"

#include <QCoreApplication>
#include <QEvent>

namespace plat {
namespace {

bool IsLearnerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
  }
}

}  // namespace

QtInputLock::QtInputLock(QWidget* mainWindow) : mainWindow_(mainWindow) {
  QCoreApplication::instance()->installEventFilter(this);
}

QtInputLock::~QtInputLock() {
  // If another lock has been installed since, it stays in place.
  if (CurrentInputLock() == this) InstallInputLock(nullptr);
}

bool QtInputLock::IsInMainWindow(QObject* receiver) const {
  if (!mainWindow_ || !receiver->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(receiver);
  // isAncestorOf stops at window boundaries, so a dialog parented to the main window is not
  // matched.
  return widget == mainWindow_ || mainWindow_->isAncestorOf(widget);
}

bool QtInputLock::eventFilter(QObject* receiver, QEvent* event) {
  if (!locked_ || !IsInMainWindow(receiver)) return false;
  // Accepting the override keeps a shortcut from firing for a key the window must not see.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return IsLearnerInput(event->type());
}

}  // namespace plat
