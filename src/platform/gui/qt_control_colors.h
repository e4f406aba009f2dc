#pragma once

#include <QPalette>
#include <QWidget>
#include <initializer_list>

#include "platform/graphics/color.h"

namespace plat {

// Gives the control's palette roles (its background, or its text) the colour in every state.
void SetControlColor(QWidget& control, std::initializer_list<QPalette::ColorRole> roles,
                     Color color);

}  // namespace plat
