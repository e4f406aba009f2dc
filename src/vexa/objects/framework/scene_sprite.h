#pragma once

// A script object shown as a frame sprite on the scene background, as the scene's services see
// it: the drag-and-drop geometry, the hit operation and its slide find the scene's sprite objects
// through it and move them. The sprite object (class 3) is the one class of this kind.

#include "ka/frame_sprite.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/objects/framework/script_object.h"

namespace vx {

class TVxSceneSprite : public TVxScriptObject, public TVxMovableObject {
 public:
  virtual ka::TFrameSprite& Sprite() const = 0;

  ka::TRect Bounds() const { return Sprite().GetBoundsRect(); }
  ka::TPoint TopLeft() const override { return Sprite().GetPosition(); }
  ka::TPoint CenterPoint() const override { return Sprite().GetCenterPoint(); }
  void SetTopLeft(ka::TPoint topLeft) override { Sprite().SetPosition(topLeft); }
  void SetCenterPoint(ka::TPoint centre) { Sprite().SetCenterPoint(centre); }
};

}  // namespace vx
