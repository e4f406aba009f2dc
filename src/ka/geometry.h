#pragma once

// Point and rectangle arithmetic of the engine, with the rounding rules of the drag-and-drop
// code. Rectangles exclude their right and bottom edges.

#include <cstdint>

namespace ka {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  friend bool operator==(const TRect&, const TRect&) = default;
};

double PointDistance(TPoint p, TPoint q);

// x rounded to the nearest integer, halves away from zero: 2.5 gives 3, -2.5 gives -3. x must
// be finite and within the 64-bit range (internal error otherwise).
int64_t RoundHalfUp(double x);

// x rounded to the nearest integer, halves to the even neighbour: 2.5 gives 2, 3.5 gives 4,
// -2.5 gives -2. The same limits as RoundHalfUp.
int64_t RoundHalfEven(double x);
// Both coordinates rounded so, wrapping like the machine's 32-bit integers.
TPoint RoundPointHalfEven(double x, double y);

int64_t RoundPointDistance(TPoint p, TPoint q);

bool PointsEqual(TPoint p, TPoint q);

// ((Left + Right) div 2, (Top + Bottom) div 2), the divisions truncating toward zero.
TPoint RectCenter(const TRect& r);

// Cell (column, row), counted from 0, of r divided into columns x rows cells of equal integer
// size; the remainders are left over at the right and bottom. columns and rows must be
// positive (internal error otherwise).
TRect GridCellRect(const TRect& r, int32_t columns, int32_t rows, int32_t column, int32_t row);

// A size measured at screenDpi pixels per inch expressed at 96: value / (screenDpi / 96),
// rounded to the nearest integer with ties to even. screenDpi must be positive.
int32_t UnscaleDpi(int32_t value, int32_t screenDpi);

// A random integer from low to high, both included; low when high is below low.
int32_t RandomRange(int32_t low, int32_t high);

struct TSlideDelta {
  double dx = 0;
  double dy = 0;
};

// The move of one of steps equal steps from start to target; steps must be positive.
TSlideDelta SlideStepDelta(TPoint start, TPoint target, int32_t steps);

}  // namespace ka
