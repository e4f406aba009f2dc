#include "vexa/objects/slider.h"

#include "ka/internal_check.h"
#include "ka/ka_list2.h"
#include "ka/rect_utils.h"
#include "vexa/objects/sprite_object.h"
#include "vexa/vm/object_manager.h"

namespace vx {

TVxSlider::TVxSlider(const TVxObjectManager& manager, int steps)
    : manager_(manager), totalSteps_(steps), steps_(steps) {
  ka::InternalCheck(steps > 0, "TVxSlider: steps");
}

void TVxSlider::AddItem(const TVxSpriteObject& sprite, ka::TPoint target) {
  const ka::TPoint start = sprite.CenterPoint();
  // The delta assumes all totalSteps_ steps, so items must be added before the first Step to reach
  // their target.
  const ka::TSlideDelta delta = ka::SlideStepDelta(start, target, totalSteps_);
  items_.push_back({sprite.Handle(), static_cast<double>(start.X), static_cast<double>(start.Y), delta.dx, delta.dy});
}

void TVxSlider::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ka::EListIndexError(index);
}

const TVxSliderItem& TVxSlider::Items(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)];
}

void TVxSlider::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

bool TVxSlider::Step() {
  if (steps_ <= 0) return false;
  --steps_;
  for (TVxSliderItem& item : items_) {
    item.x += item.dx;
    item.y += item.dy;
    if (auto* sprite = dynamic_cast<TVxSpriteObject*>(manager_.Find(item.sprite))) {
      // Only the sprite gets rounded values; the item keeps its fractions, so rounding errors do
      // not add up.
      sprite->SetCenterPoint({ka::WrapInt32(ka::RoundHalfUp(item.x)), ka::WrapInt32(ka::RoundHalfUp(item.y))});
    }
  }
  // The last step moves the sprites and already returns false: 3 steps give true, true, false.
  return steps_ > 0;
}

}  // namespace vx
