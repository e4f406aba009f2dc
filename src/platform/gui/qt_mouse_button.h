#pragma once

#include <Qt>
#include <optional>

#include "platform/gui/mouse_button.h"

namespace plat {

// The button of a Qt mouse event; none for the extra buttons, which the engine ignores.
std::optional<MouseButton> ToMouseButton(Qt::MouseButton button);

}  // namespace plat
