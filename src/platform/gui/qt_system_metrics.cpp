#include <QApplication>
#include <QStyle>

#include "platform/gui/system_metrics.h"

namespace plat {

int VerticalScrollBarWidth() {
  return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

}  // namespace plat
