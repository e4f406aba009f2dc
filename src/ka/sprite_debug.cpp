#include "ka/sprite_debug.h"

#include <utility>

namespace ka {
namespace {

bool gDrawDebugCenterPoints = true;

TSpriteDebugHooks& Hooks() {
  static TSpriteDebugHooks hooks;
  return hooks;
}

}  // namespace

void SetDrawDebugCenterPoints(bool on) { gDrawDebugCenterPoints = on; }

bool DrawDebugCenterPoints() { return gDrawDebugCenterPoints; }

void SetSpriteDebugHooks(TSpriteDebugHooks hooks) { Hooks() = std::move(hooks); }

const TSpriteDebugHooks& SpriteDebugHooks() { return Hooks(); }

int SpriteOverlayPhase() {
  const TSpriteDebugHooks& hooks = Hooks();
  return hooks.overlayPhase && hooks.drawRect && hooks.drawRings ? hooks.overlayPhase() : 0;
}

}  // namespace ka
