/*
 * Tests visibility and enablement relative to the window, so a window not yet shown still passes,
 * then sets the focus.
 */
#include "platform/gui/qt_control_focus.h"

namespace plat {

void FocusControl(QWidget& control) {
  QWidget* window = control.window();
  if (!control.isVisibleTo(window) || !control.isEnabledTo(window)) throw EFocusError();
  control.setFocus(Qt::OtherFocusReason);
}

}  // namespace plat
