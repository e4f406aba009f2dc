#pragma once

// The outline and ring helpers of the debug overlay. Their colours alternate with the overlay's
// switch-on count (debug.h), so each time the overlay comes on its marks look different.

#include <cstdint>

#include "ka/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"

namespace ka {

inline constexpr plat::Color kDebugRectOddColor = plat::RgbColor(192, 192, 192);  // silver
inline constexpr plat::Color kDebugRectEvenColor = plat::RgbColor(255, 0, 255);   // magenta
inline constexpr plat::Color kDebugRingMarkColor = plat::RgbColor(255, 255, 0);   // yellow
inline constexpr plat::Color kDebugRingColor = plat::RgbColor(128, 128, 0);       // olive
inline constexpr int32_t kDebugRingStep = 10;

// The rectangle's outline, not filled, with a dotted pen in copy mode: silver while the
// switch-on count is odd, magenta while it is even.
void DrawDebugRect(plat::Canvas& canvas, const TRect& rect);

// Circles of radius 10, 20, ... around the centre, one for each whole 10 of the radius, not
// filled, with a solid pen: circles 1, 5 and 10 yellow, the others olive.
void DrawDebugRings(plat::Canvas& canvas, TPoint centre, int32_t radius);

}  // namespace ka
