#pragma once

// The slide of the hit operation: a number of steps in which every item's sprite object moves
// its centre by a fixed amount from where it started, rounded half up, so that the last step
// puts it on its target. The sprite objects are found again at every step; one destroyed
// meanwhile is left out.

#include <vector>

#include "ka/geometry.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/vm/object.h"

namespace vx {

class TVxObjectManager;
class TVxSceneSprite;

struct TVxSliderItem {
  TVxHandle sprite = 0;
  double x = 0;
  double y = 0;
  double dx = 0;
  double dy = 0;
};

class TVxSlider final : public TVxSteppedAnimation {
 public:
  // steps must be positive (internal error).
  TVxSlider(const TVxObjectManager& manager, int steps);

  // An item that slides the sprite's centre from where it is now to target.
  void AddItem(const TVxSceneSprite& sprite, ka::TPoint target);

  // With steps left, uses one up and moves every item; whether steps are left after it.
  bool Step() override;

 private:
  const TVxObjectManager& manager_;
  int totalSteps_;
  int steps_;
  std::vector<TVxSliderItem> items_;
};

}  // namespace vx
