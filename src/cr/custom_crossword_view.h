#pragma once

// The geometry, back buffer and redraw logic of a crossword view, with the drawing of one cell
// left to the derived class. Cells are drawn into a back buffer of the control's size; a change
// redraws only its cells there and invalidates only their pixels, painting copies what was
// invalidated from the back buffer, and the control is never erased, so nothing flickers.
//
// The control is columns x cell width + line width x (columns + 1) pixels wide and as high by
// the same rule: a line of line width pixels runs around every cell. Rectangles of cells are
// half-open.

#include <QWidget>
#include <cstdint>

#include "ka/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace cr {

inline constexpr int kDefaultGridCells = 5;
inline constexpr int kDefaultCellSize = 21;
inline constexpr int kDefaultLineWidth = 1;

struct TCrViewSize {
  int64_t Width = 0;
  int64_t Height = 0;
};

class TCrCustomCrosswordView : public QWidget {
 public:
  explicit TCrCustomCrosswordView(QWidget* parent = nullptr);

  // Stores the geometry and gives the control and its back buffer their size (left and top
  // unchanged), then RepaintAll.
  void SetGeometry(int columns, int rows, int cellWidth, int cellHeight, int lineWidth);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int LineWidth() const { return lineWidth_; }

  // The size that a grid of columns x rows cells would give the control with its cell size and
  // line width, computed without overflow.
  TCrViewSize ViewSizeFor(int64_t columns, int64_t rows) const;

  // (0, 0, columns, rows).
  ka::TRect GridRect() const { return {0, 0, columns_, rows_}; }
  // The cell's pixels, or with grown the cell and the lines around it; empty outside the grid.
  ka::TRect CellRect(int x, int y, bool grown) const;
  // The cell under a point of the control, clamped into the grid.
  ka::TPoint CellAt(int px, int py) const;

  // DrawCell for every cell of rect inside the grid, row by row, onto the back buffer.
  void DrawCells(const ka::TRect& rect);
  // Draws every cell at the next paint and invalidates the control.
  void RepaintAll();
  // Unless a full repaint is pending: DrawCells, then invalidates the union of the grown first
  // and last cells of rect, clipped to the control.
  void RedrawCells(const ka::TRect& rect);

  // What the cells look like now; only what was drawn is current.
  const plat::Bitmap& BackBuffer() const { return backBuffer_; }

 protected:
  virtual void DrawCell(int x, int y, plat::Canvas& canvas) = 0;

  void paintEvent(QPaintEvent* event) override;
  // The arrow keys are the view's, even where a parent would take them as shortcuts.
  bool event(QEvent* event) override;

 private:
  int columns_ = kDefaultGridCells;
  int rows_ = kDefaultGridCells;
  int cellWidth_ = kDefaultCellSize;
  int cellHeight_ = kDefaultCellSize;
  int lineWidth_ = kDefaultLineWidth;
  plat::Bitmap backBuffer_;
  plat::Canvas canvas_{backBuffer_};
  bool fullRepaintPending_ = false;
};

}  // namespace cr
