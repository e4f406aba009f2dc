#pragma once

// Whether the debug overlay of the sprite engine draws a crosshair at each sprite's centre; on
// at start.

namespace ka {

void SetDrawDebugCenterPoints(bool on);
bool DrawDebugCenterPoints();

}  // namespace ka
