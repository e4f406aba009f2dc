#include "vexa/html/floating_form.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include "platform/picture/bitmap_picture.h"
#include "vexa/graphics/button.h"
#include "vexa/res/res_manager.h"

namespace vx {

TVxFloatingForm::TVxFloatingForm(QWidget* owner, QSize clientSize, QRect closeButton)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      closeButton_(new TVxButton(this)) {
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setGeometry(QRect(QPoint(0, 0), clientSize));
  setFixedSize(clientSize);
  closeButton_->SetTransparent(true);
  closeButton_->setGeometry(closeButton);
  // The hand that the pages show over their links.
  closeButton_->setCursor(Qt::PointingHandCursor);
  closeButton_->OnClick = [this](TVxButton&) { hide(); };
}

void TVxFloatingForm::DestroyLater() {
  hide();
  deleteLater();
}

int TVxFloatingForm::ScreenWidth() const {
  const QScreen* shownOn = screen();
  return shownOn != nullptr ? shownOn->geometry().width() : 0;
}

void TVxFloatingForm::LoadBackground(TVxResManager& resources, std::string_view name) {
  plat::Bitmap picture;
  plat::BitmapPicture decoder(picture);
  resources.LoadImageResource(decoder, name);
  background_ = picture;
  update();
}

void TVxFloatingForm::paintEvent(QPaintEvent*) {
  if (background_.Empty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, background_.Image());
}

void TVxFloatingForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QWindow* window = windowHandle();
  if (window != nullptr && window->startSystemMove()) return;
  grabbedAt_ = event->position().toPoint();
}

void TVxFloatingForm::mouseMoveEvent(QMouseEvent* event) {
  if (!grabbedAt_ || !(event->buttons() & Qt::LeftButton)) return;
  move(event->globalPosition().toPoint() - *grabbedAt_);
}

void TVxFloatingForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) grabbedAt_.reset();
}

}  // namespace vx
