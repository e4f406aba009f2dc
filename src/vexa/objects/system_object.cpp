#include "vexa/objects/system_object.h"

#include "ka/background.h"
#include "ka/rect_utils.h"
#include "vexa/objects/input_lock.h"
#include "vexa/objects/sprite_object.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

TVxSystemObject* gCurrent = nullptr;

ka::TPoint RoundHalfEven(double x, double y) {
  return {ka::WrapInt32(ka::RoundHalfEven(x)), ka::WrapInt32(ka::RoundHalfEven(y))};
}

}  // namespace

TVxSystemObject* CurrentSystemObject() { return gCurrent; }

void TVxSystemObject::OnCreate() {
  auto guardedTick = [this](void (TVxSystemObject::*tick)()) {
    return [this, tick] { RunGuarded(Manager().Processor(), [&] { (this->*tick)(); }); };
  };
  slideTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SlideTick));
  slideTimer_->SetInterval(kAnimationIntervalMs);
  hitTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SliderTick));
  hitTimer_->SetInterval(kAnimationIntervalMs);
  gCurrent = this;
}

void TVxSystemObject::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
  hitAnimation_.reset();
  hitTimer_.reset();
  snapTargets_.reset();
  slideTimer_.reset();
}

void TVxSystemObject::StartSlide(TVxHandle sprite, ka::TPoint point) {
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(sprite));
  if (movable == nullptr) return;
  const ka::TPoint topLeft = movable->TopLeft();
  const ka::TPoint centre = movable->CenterPoint();
  const double targetX = static_cast<double>(point.X) + topLeft.X - centre.X;
  const double targetY = static_cast<double>(point.Y) + topLeft.Y - centre.Y;
  slideSprite_ = sprite;
  slideSteps_ = kSlideSteps;
  slideX_ = topLeft.X;
  slideY_ = topLeft.Y;
  slideDx_ = (targetX - slideX_) / kSlideSteps;
  slideDy_ = (targetY - slideY_) / kSlideSteps;
  slideTimer_->SetEnabled(true);
}

void TVxSystemObject::SlideTick() {
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(slideSprite_));
  if (movable == nullptr) {
    // The sprite went while it slid.
    slideTimer_->SetEnabled(false);
    return;
  }
  --slideSteps_;
  if (slideSteps_ < 1) slideTimer_->SetEnabled(false);
  slideX_ += slideDx_;
  slideY_ += slideDy_;
  movable->SetTopLeft(RoundHalfEven(slideX_, slideY_));
}

void TVxSystemObject::StartHitAnimation(std::unique_ptr<TVxSteppedAnimation> animation) {
  LockInput();
  hitAnimation_ = std::move(animation);
  hitTimer_->SetEnabled(true);
}

void TVxSystemObject::SliderTick() {
  if (!hitAnimation_) {
    hitTimer_->SetEnabled(false);
    return;
  }
  bool stepsLeft;
  {
    ka::TUpdateLock lock(Background());
    stepsLeft = hitAnimation_->Step();
  }
  if (stepsLeft) return;
  hitTimer_->SetEnabled(false);
  hitAnimation_.reset();
  UnlockInput();
}

void TVxSystemObject::CreateObjectMessage(int32_t classIndex) { PushInt(Manager().CreateObject(classIndex)); }

void TVxSystemObject::HandleMessage(int32_t message) {
  using M = protocol::System;
  switch (message) {
    case M::kCreateSprite:
      CreateObjectMessage(TVxSpriteObject::kClassIndex);
      break;
    case M::kGroupsWithinDistance:
      MsgGroupsWithinDistance();
      break;
    case M::kShuffleGroup:
      MsgShuffleGroup();
      break;
    case M::kSlide:
      MsgSlide();
      break;
    case M::kSnapWithCollision:
      MsgSnapWithCollision();
      break;
    case M::kFindFirstSpriteByGroups:
      MsgFindFirstSpriteByGroups();
      break;
    case M::kGroupsOverlap:
      MsgGroupsOverlap();
      break;
    case M::kSnapToNearest:
      MsgSnapToNearest();
      break;
    case M::kHit:
      MsgHit();
      break;
    case M::kSpritesOverlap:
      MsgSpritesOverlap();
      break;
    case M::kSnapToNearestLimited:
      MsgSnapToNearestLimited();
      break;
    case M::kCheckGroups:
      MsgCheckGroups();
      break;
    case M::kCheckGroupsMulti:
      MsgCheckGroupsMulti();
      break;
    case M::kGetFirstCorrectTarget:
      PushInt(firstCorrectTarget_);
      break;
    case M::kStoreSpritePositions:
      MsgStoreSpritePositions();
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
