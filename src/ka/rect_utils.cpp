#include "ka/rect_utils.h"

#include <algorithm>

namespace ka {

bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect UnionRect(const TRect& a, const TRect& b) {
  if (IsRectEmpty(a)) return IsRectEmpty(b) ? TRect{} : b;
  if (IsRectEmpty(b)) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TRect IntersectRect(const TRect& a, const TRect& b) {
  // For separate or merely touching rectangles the edges cross or meet: 0 to 10 and 10 to 20 give
  // Left 10 and Right 10, which is empty.
  const TRect common{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                     std::min(a.Bottom, b.Bottom)};
  return IsRectEmpty(common) ? TRect{} : common;
}

bool RectsIntersect(const TRect& a, const TRect& b) { return !IsRectEmpty(IntersectRect(a, b)); }

bool PtInRect(const TRect& r, TPoint p) {
  return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

bool RectContains(const TRect& a, const TRect& b) {
  // Tested first, since an empty b may lie outside a and would fail the edge comparison.
  if (IsRectEmpty(b)) return true;
  return b.Left >= a.Left && b.Top >= a.Top && b.Right <= a.Right && b.Bottom <= a.Bottom;
}

TRect OffsetRect(const TRect& r, int32_t dx, int32_t dy) {
  return {WrapInt32(int64_t{r.Left} + dx), WrapInt32(int64_t{r.Top} + dy),
          WrapInt32(int64_t{r.Right} + dx), WrapInt32(int64_t{r.Bottom} + dy)};
}

TRect BoundsRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, WrapInt32(int64_t{left} + width), WrapInt32(int64_t{top} + height)};
}

plat::Rect ToCanvasRect(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

}  // namespace ka
