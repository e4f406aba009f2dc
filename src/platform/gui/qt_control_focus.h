#pragma once

#include <QWidget>

#include "platform/gui/control_focus.h"

namespace plat {

// Makes the control its window's focused control: it has the keyboard focus while the window
// is active, and gets it when the window becomes active. EFocusError when the control or a
// parent below the window is hidden or disabled; whether the window itself is shown does not
// matter.
void FocusControl(QWidget& control);

}  // namespace plat
