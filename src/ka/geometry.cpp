#include "ka/geometry.h"

#include <cmath>
#include <limits>

#include "ka/internal_check.h"
#include "ka/random.h"

namespace ka {
namespace {

// Engine coordinates are 32-bit and wrap like the machine's integers; the sums are formed
// in 64 bits so that nothing overflows on the way.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(value); }

}  // namespace

double PointDistance(TPoint p, TPoint q) {
  const double dx = static_cast<double>(int64_t{q.X} - p.X);
  const double dy = static_cast<double>(int64_t{q.Y} - p.Y);
  return std::sqrt(dx * dx + dy * dy);
}

int64_t RoundHalfUp(double x) {
  const double whole = std::trunc(x);
  InternalCheck(std::isfinite(whole) && std::fabs(whole) < 0x1p63, "RoundHalfUp");
  const auto t = static_cast<int64_t>(whole);
  if (std::fabs(x - whole) < 0.5) return t;
  return x > 0 ? t + 1 : t - 1;
}

int64_t RoundHalfEven(double x) {
  const double whole = std::trunc(x);
  InternalCheck(std::isfinite(whole) && std::fabs(whole) < 0x1p63, "RoundHalfEven");
  const auto t = static_cast<int64_t>(whole);
  const double rest = std::fabs(x - whole);
  if (rest < 0.5 || (rest == 0.5 && t % 2 == 0)) return t;
  return x > 0 ? t + 1 : t - 1;
}

TPoint RoundPointHalfEven(double x, double y) {
  return {Wrap(RoundHalfEven(x)), Wrap(RoundHalfEven(y))};
}

int64_t RoundPointDistance(TPoint p, TPoint q) { return RoundHalfUp(PointDistance(p, q)); }

bool PointsEqual(TPoint p, TPoint q) { return p == q; }

TPoint RectCenter(const TRect& r) {
  return {Wrap((int64_t{r.Left} + r.Right) / 2), Wrap((int64_t{r.Top} + r.Bottom) / 2)};
}

TRect GridCellRect(const TRect& r, int32_t columns, int32_t rows, int32_t column, int32_t row) {
  InternalCheck(columns > 0 && rows > 0, "GridCellRect");
  const int64_t w = (int64_t{r.Right} - r.Left) / columns;
  const int64_t h = (int64_t{r.Bottom} - r.Top) / rows;
  const int64_t left = r.Left + column * w;
  const int64_t top = r.Top + row * h;
  return {Wrap(left), Wrap(top), Wrap(left + w), Wrap(top + h)};
}

int32_t UnscaleDpi(int32_t value, int32_t screenDpi) {
  InternalCheck(screenDpi > 0, "UnscaleDpi");
  // value * 96 / screenDpi in exact integer arithmetic: floor quotient, then the remainder
  // decides, a remainder of exactly one half going to the even neighbour.
  const int64_t numerator = int64_t{value} * 96;
  int64_t quotient = numerator / screenDpi;
  int64_t remainder = numerator % screenDpi;
  if (remainder < 0) {
    --quotient;
    remainder += screenDpi;
  }
  const int64_t twice = 2 * remainder;
  if (twice > screenDpi || (twice == screenDpi && quotient % 2 != 0)) ++quotient;
  return Wrap(quotient);
}

int32_t RandomRange(int32_t low, int32_t high) {
  const int64_t span = int64_t{high} - low + 1;
  if (span <= 0) return low;
  int64_t offset;
  if (span <= std::numeric_limits<int32_t>::max()) {
    offset = Random(static_cast<int32_t>(span));
  } else {
    // Spans of 2^31 and more (up to the whole 32-bit range): two 16-bit draws make one
    // uniform 32-bit value, and values beyond the span are drawn again.
    do {
      offset = int64_t{Random(0x10000)} << 16 | Random(0x10000);
    } while (offset >= span);
  }
  return Wrap(low + offset);
}

TSlideDelta SlideStepDelta(TPoint start, TPoint target, int32_t steps) {
  InternalCheck(steps > 0, "SlideStepDelta");
  return {static_cast<double>(int64_t{target.X} - start.X) / steps,
          static_cast<double>(int64_t{target.Y} - start.Y) / steps};
}

}  // namespace ka
