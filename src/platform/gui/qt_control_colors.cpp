#include "platform/gui/qt_control_colors.h"

#include "platform/graphics/qt_color.h"

namespace plat {

void SetControlColor(QWidget& control, std::initializer_list<QPalette::ColorRole> roles,
                     Color color) {
  QPalette palette = control.palette();
  for (QPalette::ColorRole role : roles) palette.setColor(role, ToQColor(color));
  control.setPalette(palette);
}

}  // namespace plat
