#pragma once

// Debug aids of the sprite engine: the centre crosshairs of the overlay, and what the engine
// needs of the developer display (the overlay phase and the outline and ring helpers). The
// developer-mode unit installs the latter; until it does, the display is off and nothing of it
// is drawn.

#include <functional>

#include "ka/geometry.h"
#include "platform/graphics/canvas.h"

namespace ka {

// Whether the debug overlay draws a crosshair at each sprite's centre; on at start.
void SetDrawDebugCenterPoints(bool on);
bool DrawDebugCenterPoints();

struct TSpriteDebugHooks {
  // 0 while the developer display is off, otherwise 1 or 2.
  std::function<int()> overlayPhase;
  // Outlines a sprite's bounds.
  std::function<void(plat::Canvas& canvas, const TRect& bounds)> drawRect;
  // The rings around the centre of the pressed sprite.
  std::function<void(plat::Canvas& canvas, TPoint centre, int32_t radius)> drawRings;
};

// Replaces the hooks; hooks left empty count as a display that is off.
void SetSpriteDebugHooks(TSpriteDebugHooks hooks);
const TSpriteDebugHooks& SpriteDebugHooks();

// The overlay phase from the hooks: 0 when none are installed.
int SpriteOverlayPhase();

}  // namespace ka
