#pragma once

// The one conversion between engine colours ($00BBGGRR) and Qt's colours.

#include <QColor>
#include <QRgb>

#include "platform/graphics/color.h"

namespace plat {

QRgb ToQRgb(Color color);  // opaque; the high byte of the colour is ignored
Color FromQRgb(QRgb rgb);  // alpha is dropped
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

}  // namespace plat
