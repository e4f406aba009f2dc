#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/gui/input_lock.h"

namespace plat {

// The main window's input lock: an application event filter that drops the learner's mouse,
// wheel, key, touch and drag input aimed at the main window and its child widgets. The widgets
// keep their look and focus, unlike a disabled widget tree; other top-level windows (boxes,
// dialogs, the glossary) stay usable.
class QtInputLock final : public QObject, public InputLock {
 public:
  explicit QtInputLock(QWidget* mainWindow);
  // Removes its own installation, so no dangling lock stays installed.
  ~QtInputLock() override;

  void Lock() override { locked_ = true; }
  void Unlock() override { locked_ = false; }
  bool IsLocked() const override { return locked_; }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  bool IsInMainWindow(QObject* receiver) const;

  QPointer<QWidget> mainWindow_;
  bool locked_ = false;
};

}  // namespace plat
