#pragma once

// The cells of a crossword, width x height records stored row after row: the cell (x, y) is
// record x + y x width, x and y counted from 0. Beside access by coordinates the grid offers the
// two searches the view's cursor rules rest on: the word through a cell, and a row-by-row scan
// for the next or previous cell of given kinds. Rectangles are in cell units and half-open.

#include <optional>
#include <vector>

#include "cr/cell.h"
#include "ka/geometry.h"

namespace cr {

class TCrGrid {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Replaces every cell by width x height zeroed cells; none when either is 0 or below.
  void SetSize(int width, int height);
  // SetSize with the other dimension kept.
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  // The caller keeps x and y inside the grid; outside it they are an internal error.
  TCrCell GetCell(int x, int y) const;
  void SetCell(int x, int y, const TCrCell& cell);
  // Nothing outside 0 <= x < width, 0 <= y < height.
  std::optional<TCrCell> TryGetCell(int x, int y) const;

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Every cell shows its right letter (black cells always do).
  bool IsSolved() const;

  // The maximal run of cells that are not black through (x, y), along the row or the column;
  // an empty rectangle when (x, y) is black or outside the grid.
  ka::TRect WordExtent(int x, int y, bool horizontal) const;

  // Scans rect row by row from (x, y), forwards (to the right, wrapping to the start of the row
  // below) or backwards, for a cell whose kind is in kinds and, unless letter is 0, whose
  // current letter is letter. Without includeStart the scan begins one step away from (x, y).
  // Nothing for an empty rect, a start outside it or no step left; cells of rect outside the
  // grid never match.
  std::optional<ka::TPoint> FindCell(const ka::TRect& rect, int x, int y, bool includeStart,
                                     bool forwards, TCrCellKinds kinds, char letter = 0) const;

 private:
  size_t Index(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<TCrCell> cells_;
};

}  // namespace cr
