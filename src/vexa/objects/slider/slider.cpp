#include "vexa/objects/slider/slider.h"

#include "ka/internal_check.h"
#include "ka/rect_utils.h"
#include "vexa/objects/framework/scene_sprite.h"
#include "vexa/vm/object_manager.h"

namespace vx {

TVxSlider::TVxSlider(const TVxObjectManager& manager, int steps)
    : manager_(manager), totalSteps_(steps), steps_(steps) {
  ka::InternalCheck(steps > 0, "TVxSlider: steps");
}

void TVxSlider::AddItem(const TVxSceneSprite& sprite, ka::TPoint target) {
  const ka::TPoint start = sprite.CenterPoint();
  const ka::TSlideDelta delta = ka::SlideStepDelta(start, target, totalSteps_);
  items_.push_back({sprite.Handle(), static_cast<double>(start.X), static_cast<double>(start.Y),
                    delta.dx, delta.dy});
}

bool TVxSlider::Step() {
  if (steps_ <= 0) return false;
  --steps_;
  for (TVxSliderItem& item : items_) {
    item.x += item.dx;
    item.y += item.dy;
    if (auto* sprite = dynamic_cast<TVxSceneSprite*>(manager_.Find(item.sprite))) {
      sprite->SetCenterPoint(
          {ka::WrapInt32(ka::RoundHalfUp(item.x)), ka::WrapInt32(ka::RoundHalfUp(item.y))});
    }
  }
  return steps_ > 0;
}

}  // namespace vx
