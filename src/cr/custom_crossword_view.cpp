#include "cr/custom_crossword_view.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ka/rect_utils.h"

namespace cr {

TCrCustomCrosswordView::TCrCustomCrosswordView(QWidget* parent) : QWidget(parent) {
  // The back buffer covers every pixel: nothing is erased before a paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  SetGeometry(columns_, rows_, cellWidth_, cellHeight_, lineWidth_);
}

void TCrCustomCrosswordView::SetGeometry(int columns, int rows, int cellWidth, int cellHeight,
                                         int lineWidth) {
  columns_ = columns;
  rows_ = rows;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  lineWidth_ = lineWidth;
  const TCrViewSize size = ViewSizeFor(columns, rows);
  resize(static_cast<int>(size.Width), static_cast<int>(size.Height));
  backBuffer_.SetSize(width(), height());
  RepaintAll();
}

TCrViewSize TCrCustomCrosswordView::ViewSizeFor(int64_t columns, int64_t rows) const {
  return {columns * cellWidth_ + lineWidth_ * (columns + 1),
          rows * cellHeight_ + lineWidth_ * (rows + 1)};
}

ka::TRect TCrCustomCrosswordView::CellRect(int x, int y, bool grown) const {
  if (!ka::PtInRect(GridRect(), {x, y})) return {};
  const int left = lineWidth_ + x * (cellWidth_ + lineWidth_);
  const int top = lineWidth_ + y * (cellHeight_ + lineWidth_);
  const ka::TRect cell{left, top, left + cellWidth_, top + cellHeight_};
  if (!grown) return cell;
  return {cell.Left - lineWidth_, cell.Top - lineWidth_, cell.Right + lineWidth_,
          cell.Bottom + lineWidth_};
}

ka::TPoint TCrCustomCrosswordView::CellAt(int px, int py) const {
  const int column = px / (lineWidth_ + cellWidth_);
  const int row = py / (lineWidth_ + cellHeight_);
  return {std::clamp(column, 0, std::max(columns_ - 1, 0)),
          std::clamp(row, 0, std::max(rows_ - 1, 0))};
}

void TCrCustomCrosswordView::DrawCells(const ka::TRect& rect) {
  const ka::TRect cells = ka::IntersectRect(rect, GridRect());
  for (int y = cells.Top; y < cells.Bottom; ++y) {
    for (int x = cells.Left; x < cells.Right; ++x) DrawCell(x, y, canvas_);
  }
}

void TCrCustomCrosswordView::RepaintAll() {
  fullRepaintPending_ = true;
  update();
}

void TCrCustomCrosswordView::RedrawCells(const ka::TRect& rect) {
  if (fullRepaintPending_ || ka::IsRectEmpty(rect)) return;
  DrawCells(rect);
  const ka::TRect changed = ka::UnionRect(CellRect(rect.Left, rect.Top, true),
                                          CellRect(rect.Right - 1, rect.Bottom - 1, true));
  const ka::TRect visible = ka::IntersectRect(changed, {0, 0, width(), height()});
  if (!ka::IsRectEmpty(visible)) {
    update(visible.Left, visible.Top, visible.Right - visible.Left, visible.Bottom - visible.Top);
  }
}

void TCrCustomCrosswordView::paintEvent(QPaintEvent* event) {
  if (fullRepaintPending_) {
    DrawCells(GridRect());
    fullRepaintPending_ = false;
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), backBuffer_.Image(), event->rect());
}

bool TCrCustomCrosswordView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down: event->accept(); return true;
      default: break;
    }
  }
  return QWidget::event(event);
}

}  // namespace cr
