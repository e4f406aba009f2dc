#include "vexa/media/media_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace vx {

TVxMediaControls::TVxMediaControls(QWidget* parent) : QWidget(parent) {
  // Never erased: the strip paints all of itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(0, 0, 0, 0);
  if (parent) show();
}

void TVxMediaControls::SetBitmap(const plat::Bitmap& bitmap) {
  bitmap_ = bitmap;
  FitToBitmap();
}

int TVxMediaControls::EnabledMask() const {
  int mask = 0;
  for (int button = 0; button < kMediaButtonCount; ++button) {
    if (states_[button] != MediaButtonState::Disabled) mask |= 1 << button;
  }
  return mask;
}

void TVxMediaControls::SetEnabledMask(int mask) {
  for (int button = 0; button < kMediaButtonCount; ++button) {
    if ((mask & (1 << button)) == 0) {
      SetButtonState(button, MediaButtonState::Disabled);
    } else if (states_[button] == MediaButtonState::Disabled) {
      SetButtonState(button, MediaButtonState::Up);
    }
  }
}

void TVxMediaControls::SetTextButtonEnabled(bool enabled) {
  SetEnabledMask(enabled ? EnabledMask() | (1 << kTextButton)
                         : EnabledMask() & ~(1 << kTextButton));
}

void TVxMediaControls::SetTextButtonVisible(bool visible) {
  if (visible == textButtonVisible_) return;
  textButtonVisible_ = visible;
  FitToBitmap();
}

int TVxMediaControls::ButtonAt(QPoint point) const {
  if (!rect().contains(point) || DrawnButtonCount() == 0) return kNoMediaButton;
  const int column = point.x() / CellWidth();
  if (column >= DrawnButtonCount()) return kNoMediaButton;
  return !textButtonVisible_ && column >= kTextButton ? column + 1 : column;
}

void TVxMediaControls::DestroyLater() {
  OnButtonClick = nullptr;
  OnTextButtonClick = nullptr;
  hide();
  deleteLater();
}

void TVxMediaControls::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int cellWidth = CellWidth();
  const int cellHeight = CellHeight();
  int column = 0;
  for (int button = 0; button < kMediaButtonCount && DrawnButtonCount() > 0; ++button) {
    if (button == kTextButton && !textButtonVisible_) continue;
    const int row = static_cast<int>(states_[button]);
    painter.drawImage(QRect(column * cellWidth, 0, cellWidth, cellHeight), bitmap_.Image(),
                      QRect(button * cellWidth, row * cellHeight, cellWidth, cellHeight));
    ++column;
  }
  for (const QRect& rest : QRegion(rect()) - QRegion(0, 0, column * cellWidth, cellHeight)) {
    painter.fillRect(rest, Qt::black);
  }
}

void TVxMediaControls::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = ButtonAt(event->position().toPoint());
  if (pressed_ != kNoMediaButton && states_[pressed_] != MediaButtonState::Disabled) {
    SetButtonState(pressed_, MediaButtonState::Down);
  }
}

void TVxMediaControls::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  if (pressed_ == kNoMediaButton || states_[pressed_] == MediaButtonState::Disabled) return;
  const bool over = ButtonAt(event->position().toPoint()) == pressed_;
  SetButtonState(pressed_, over ? MediaButtonState::Down : MediaButtonState::Up);
}

void TVxMediaControls::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (pressed_ == kNoMediaButton || states_[pressed_] != MediaButtonState::Down) return;
  const int button = pressed_;
  SetButtonState(button, MediaButtonState::Up);
  // Copies: a handler may destroy the strip's owner, which clears them.
  const TButtonClickEvent onButtonClick = OnButtonClick;
  if (onButtonClick) onButtonClick(*this, button);
  if (button != kTextButton) return;
  const TNotifyEvent onTextButtonClick = OnTextButtonClick;
  if (onTextButtonClick) onTextButtonClick(*this);
}

int TVxMediaControls::DrawnButtonCount() const {
  if (CellWidth() == 0 || CellHeight() == 0) return 0;
  return textButtonVisible_ ? kMediaButtonCount : kMediaButtonCount - 1;
}

void TVxMediaControls::FitToBitmap() {
  const int width = bitmap_.Width() - (textButtonVisible_ ? 0 : CellWidth());
  setGeometry(x(), y(), width, CellHeight());
  update();
}

void TVxMediaControls::SetButtonState(int button, MediaButtonState state) {
  if (states_[button] == state) return;
  states_[button] = state;
  update();
}

}  // namespace vx
