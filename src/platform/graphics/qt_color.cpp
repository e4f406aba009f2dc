/*
 * Swaps the red and blue bytes between the two layouts: kRed, 0x0000FF, becomes the opaque QRgb
 * 0xFFFF0000. The QColor versions go through the same two functions.
 */
#include "platform/graphics/qt_color.h"

namespace plat {

QRgb ToQRgb(Color color) {
  auto bits = static_cast<uint32_t>(color);
  return qRgb(static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
              static_cast<int>(bits >> 16 & 0xFF));
}

Color FromQRgb(QRgb rgb) { return RgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QColor ToQColor(Color color) { return QColor(ToQRgb(color)); }

Color FromQColor(const QColor& color) { return FromQRgb(color.rgb()); }

}  // namespace plat
