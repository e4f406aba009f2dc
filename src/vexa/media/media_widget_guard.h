#pragma once

// How an owner outside the widget layers (a script object) holds a player control or a control
// strip: the pointer turns to nullptr once the widget is gone, as its parent, the scene
// background, frees it with itself.

#include <QPointer>

namespace vx {

template <class Widget>
using TVxMediaWidgetGuard = QPointer<Widget>;

}  // namespace vx
