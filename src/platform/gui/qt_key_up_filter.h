#pragma once

#include <QObject>

#include "platform/gui/edit_box.h"

namespace plat {

// Reports the key releases of a control to its key-up handler. X11 repeats a held key as
// release and press pairs while Windows sends one release at the end, so repeated releases are
// not reported. The release goes on to the control unless the handler destroyed it.
class KeyUpFilter final : public QObject {
 public:
  // Installs itself on the control, which owns it.
  explicit KeyUpFilter(QWidget& control);
  void SetHandler(KeyUpHandler handler) { handler_ = std::move(handler); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  KeyUpHandler handler_;
};

}  // namespace plat
