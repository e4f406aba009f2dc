#include "cr/grid.h"

#include "ka/internal_check.h"
#include "ka/rect_utils.h"

namespace cr {
namespace {

// One step of the raster scan inside rect; false when the scan has run off its first or last row.
bool Step(const ka::TRect& rect, int& x, int& y, bool forwards) {
  if (forwards) {
    if (x < rect.Right - 1) {
      ++x;
      return true;
    }
    if (y >= rect.Bottom - 1) return false;
    x = rect.Left;
    ++y;
    return true;
  }
  if (x > rect.Left) {
    --x;
    return true;
  }
  if (y <= rect.Top) return false;
  x = rect.Right - 1;
  --y;
  return true;
}

}  // namespace

void TCrGrid::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  cells_.clear();
  if (width > 0 && height > 0)
    cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), TCrCell{});
}

size_t TCrGrid::Index(int x, int y) const {
  ka::InternalCheck(Contains(x, y), "crossword cell outside the grid");
  return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width_);
}

TCrCell TCrGrid::GetCell(int x, int y) const { return cells_[Index(x, y)]; }

void TCrGrid::SetCell(int x, int y, const TCrCell& cell) { cells_[Index(x, y)] = cell; }

std::optional<TCrCell> TCrGrid::TryGetCell(int x, int y) const {
  if (!Contains(x, y)) return std::nullopt;
  return GetCell(x, y);
}

bool TCrGrid::IsSolved() const {
  for (const TCrCell& cell : cells_) {
    if (cell.Current != cell.Solution) return false;
  }
  return true;
}

ka::TRect TCrGrid::WordExtent(int x, int y, bool horizontal) const {
  const auto isLetterCell = [this](int cx, int cy) {
    const std::optional<TCrCell> cell = TryGetCell(cx, cy);
    return cell && cell->Kind != ckBlack;
  };
  if (horizontal) {
    ka::TRect word{x, y, x, y + 1};
    for (int cx = x; isLetterCell(cx, y); --cx) word.Left = cx;
    for (int cx = x; isLetterCell(cx, y); ++cx) word.Right = cx + 1;
    return word;
  }
  ka::TRect word{x, y, x + 1, y};
  for (int cy = y; isLetterCell(x, cy); --cy) word.Top = cy;
  for (int cy = y; isLetterCell(x, cy); ++cy) word.Bottom = cy + 1;
  return word;
}

std::optional<ka::TPoint> TCrGrid::FindCell(const ka::TRect& rect, int x, int y, bool includeStart,
                                            bool forwards, TCrCellKinds kinds, char letter) const {
  if (ka::IsRectEmpty(rect) || !ka::PtInRect(rect, {x, y})) return std::nullopt;
  if (!includeStart && !Step(rect, x, y, forwards)) return std::nullopt;
  while (true) {
    const std::optional<TCrCell> cell = TryGetCell(x, y);
    if (cell && kinds.Contains(cell->Kind) && (letter == 0 || cell->Current == letter))
      return ka::TPoint{x, y};
    if (!Step(rect, x, y, forwards)) return std::nullopt;
  }
}

}  // namespace cr
