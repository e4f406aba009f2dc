#pragma once

// The engine's view of a Qt mouse event.

#include <QMouseEvent>
#include <Qt>
#include <optional>

#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"

namespace plat {

// The button of a Qt mouse event; none for the extra buttons, which the engine ignores.
std::optional<MouseButton> ToMouseButton(Qt::MouseButton button);

// The keys and buttons held during the event; a double click's second press is flagged.
ShiftState MouseShiftState(const QMouseEvent& event);

}  // namespace plat
