#include "vexa/graphics/button.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/gui/qt_mouse.h"

namespace vx {

TVxButton::TVxButton(QWidget* parent) : TVxCustomControl(parent) {
  // Never erased: an opaque button paints itself, a transparent one shows what lies below.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(0, 0, kButtonInitialSize, kButtonInitialSize);
}

void TVxButton::SetBitmap(const plat::Bitmap& bitmap) {
  bitmap_ = bitmap;
  if (!bitmap_.Empty()) setGeometry(x(), y(), bitmap_.Width(), bitmap_.Height());
  update();
}

void TVxButton::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  // Without the attribute Qt paints what lies below before paintEvent draws the bitmap over it.
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent_);
  update();
}

void TVxButton::paintEvent(QPaintEvent*) {
  if (bitmap_.Empty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, bitmap_.Image());
}

void TVxButton::mousePressEvent(QMouseEvent* event) {
  const std::optional<plat::MouseButton> button = plat::ToMouseButton(event->button());
  if (!button || IsDestroyed()) return;
  EventScope scope(*this);
  if (*button == plat::MouseButton::Left) clicking_ = true;
  const QPoint at = event->position().toPoint();
  if (OnMouseDown) OnMouseDown(*this, *button, plat::MouseShiftState(*event), at.x(), at.y());
}

// Qt sends the second press of a double click here instead of to mousePressEvent; passing it on
// lets two quick clicks fire OnClick twice.
void TVxButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TVxButton::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<plat::MouseButton> button = plat::ToMouseButton(event->button());
  if (!button || IsDestroyed()) return;
  EventScope scope(*this);
  const QPoint at = event->position().toPoint();
  if (*button == plat::MouseButton::Left && clicking_) {
    clicking_ = false;
    if (rect().contains(at) && OnClick) OnClick(*this);
    if (IsDestroyed()) return;
  }
  if (OnMouseUp) OnMouseUp(*this, *button, plat::MouseShiftState(*event), at.x(), at.y());
}

}  // namespace vx
