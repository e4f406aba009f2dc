/*
 * Draws hollow outlines and rings by setting the canvas's brush and pen, which stay set
 * afterwards. The rectangle takes its colour from the parity of the switch-on count. The rings
 * take theirs from the ring number alone.
 */
#include "ka/debug_drawing.h"

#include "ka/debug.h"

namespace ka {

// The canvas's pens always draw in copy mode.
void DrawDebugRect(plat::Canvas& canvas, const TRect& rect) {
  bool odd = DebugOverlaySwitchOnCount() % 2 != 0;
  canvas.brush.style = plat::BrushStyle::Clear;
  canvas.pen = plat::Pen{odd ? kDebugRectOddColor : kDebugRectEvenColor, plat::PenStyle::Dot};
  canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void DrawDebugRings(plat::Canvas& canvas, TPoint centre, int32_t radius) {
  canvas.brush.style = plat::BrushStyle::Clear;
  // Integer division drops a partial step: a radius of 25 gives rings of 10 and 20, one below 10
  // none.
  for (int32_t ring = 1; ring <= radius / kDebugRingStep; ++ring) {
    bool marked = ring == 1 || ring == 5 || ring == 10;
    canvas.pen = plat::Pen{marked ? kDebugRingMarkColor : kDebugRingColor, plat::PenStyle::Solid};
    int32_t r = ring * kDebugRingStep;
    canvas.Ellipse(centre.X - r, centre.Y - r, centre.X + r, centre.Y + r);
  }
}

}  // namespace ka
