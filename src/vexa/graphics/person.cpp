#include "vexa/graphics/person.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/gui/qt_mouse.h"

namespace vx {
namespace {

constexpr int kChannelThreshold = 128;

}  // namespace

int PersonRegionOfColor(plat::Color color) {
  // Red is in the lowest byte, then green, then blue. 0xC81E0A has red 10, green 30 and blue 200,
  // which gives region 2.
  const auto bits = static_cast<uint32_t>(color);
  const int red = static_cast<int>(bits & 0xFF);
  const int green = static_cast<int>(bits >> 8 & 0xFF);
  const int blue = static_cast<int>(bits >> 16 & 0xFF);
  if (red > kChannelThreshold) return 0;
  if (green > kChannelThreshold) return 1;
  if (blue > kChannelThreshold) return 2;
  return kNoPersonRegion;
}

TVxPerson::TVxPerson(QWidget* parent) : TVxCustomControl(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(0, 0, kPersonInitialSize, kPersonInitialSize);
}

void TVxPerson::SetPicture(const plat::Bitmap& bitmap) {
  picture_ = bitmap;
  if (!picture_.Empty()) setGeometry(x(), y(), picture_.Width(), picture_.Height());
  update();
}

void TVxPerson::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_.Image());
}

void TVxPerson::mousePressEvent(QMouseEvent* event) {
  const std::optional<plat::MouseButton> button = plat::ToMouseButton(event->button());
  if (!button || IsDestroyed()) return;
  EventScope scope(*this);
  const QPoint at = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(*this, *button, plat::MouseShiftState(*event), at.x(), at.y());
  if (IsDestroyed() || hitMap_.Empty()) return;
  // Outside the hit map the pixel read fails; such a press has no region.
  const plat::Color color = hitMap_.Pixel(at.x(), at.y());
  if (color == plat::kInvalidColor) return;
  const int region = PersonRegionOfColor(color);
  if (region != kNoPersonRegion && OnRegionClick) OnRegionClick(*this, region);
}

// The second press of a double click is a press too.
void TVxPerson::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace vx
