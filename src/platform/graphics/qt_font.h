#pragma once

#include <QFont>

#include "platform/graphics/font.h"

namespace plat {

// The Qt font for a font: the resolved family, the pixel size at 96 dpi and the style bits.
QFont ToQFont(const Font& font);

}  // namespace plat
