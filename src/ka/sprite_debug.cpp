/*
 * Holds one process-wide switch behind a setter and a getter; changing it repaints nothing.
 */
#include "ka/sprite_debug.h"

namespace ka {
namespace {

bool gDrawDebugCenterPoints = true;

}  // namespace

void SetDrawDebugCenterPoints(bool on) { gDrawDebugCenterPoints = on; }

bool DrawDebugCenterPoints() { return gDrawDebugCenterPoints; }

}  // namespace ka
