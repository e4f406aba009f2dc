#pragma once

// Rectangle arithmetic with the rules of the engine's drawing code: the right and bottom edges
// are not part of a rectangle, and a rectangle whose right or bottom edge is not beyond its
// left or top edge is empty.

#include "ka/geometry.h"
#include "platform/graphics/rect.h"

namespace ka {

// Engine coordinates are 32-bit and wrap like the machine's integers: sums are formed in 64 bits
// and brought back with this.
inline int32_t WrapInt32(int64_t value) { return static_cast<int32_t>(value); }

bool IsRectEmpty(const TRect& r);

// The smallest rectangle holding both; an empty operand adds nothing, two give (0, 0, 0, 0).
TRect UnionRect(const TRect& a, const TRect& b);

// The common part; (0, 0, 0, 0) when there is none.
TRect IntersectRect(const TRect& a, const TRect& b);

bool RectsIntersect(const TRect& a, const TRect& b);

// Left <= X < Right and Top <= Y < Bottom.
bool PtInRect(const TRect& r, TPoint p);

// a holds every pixel of b (an empty b is held by any rectangle).
bool RectContains(const TRect& a, const TRect& b);

// Moved by (dx, dy); coordinates wrap like the machine's 32-bit integers.
TRect OffsetRect(const TRect& r, int32_t dx, int32_t dy);

// (left, top) and the size as a rectangle, the far edges wrapping like OffsetRect.
TRect BoundsRect(int32_t left, int32_t top, int32_t width, int32_t height);

plat::Rect ToCanvasRect(const TRect& r);

}  // namespace ka
