// The System object's drag-and-drop geometry: group tests, snapping, slots and slides.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "ka/background.h"
#include "ka/ka_list2.h"
#include "ka/number_text.h"
#include "ka/rect_utils.h"
#include "vexa/core/list_items.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/drag_geometry/drag_geometry.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/objects/hit_operation/hit_operation.h"
#include "vexa/objects/slider/slider.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// The property that storeSpritePositions writes: the left, a blank and the top.
constexpr std::string_view kStoredPositionProperty = "_storedPosition";

// The pairs of checkGroupsMulti count matched sources in the upper half of the result.
constexpr int32_t kMatchedFactor = 65536;

}  // namespace

void TVxSystemObject::MsgGroupsWithinDistance() {
  const int32_t maxDistance = PopInt();
  const std::string b = PopString();
  const std::string a = PopString();
  PushBool(GroupsWithinDistance(Manager(), a, b, maxDistance));
}

void TVxSystemObject::MsgShuffleGroup() { ShuffleGroup(Manager(), PopString()); }

void TVxSystemObject::MsgSlide() {
  const int32_t endRoutine = PopInt();
  const int32_t steps = PopInt();
  const int32_t interval = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  TVxSpriteObject& sprite = PopObject<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  LockInput();
  try {
    if (steps == 0) throw ka::EZeroDivide(std::string(ka::kZeroDivideText));
    // No message runs meanwhile: each step is painted at once, then the thread sleeps.
    double x = sprite.TopLeft().X;
    double y = sprite.TopLeft().Y;
    const double dx = (left - x) / steps;
    const double dy = (top - y) / steps;
    for (int32_t i = 0; i < steps; ++i) {
      x += dx;
      y += dy;
      sprite.SetTopLeft(ka::RoundPointHalfEven(x, y));
      std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
  } catch (...) {
    UnlockInput();
    throw;
  }
  UnlockInput();
  if (endRoutine != 0) {
    PushInt(0);
    RunProc(endRoutine);
  }
}

void TVxSystemObject::MsgSnapWithCollision() {
  TVxSnapState state;
  state.point.Y = PopInt();
  state.point.X = PopInt();
  state.mode = PopInt();
  state.occupantGroups = PopString();
  state.distance = PopInt();
  state.targetGroups = PopString();
  TVxSpriteObject& dragged = PopObject<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  state.sprite = dragged.Handle();
  snapState_ = state;

  snapTargets_ = std::make_unique<TVxSpriteList>(Manager());
  for (TVxSceneSprite* target : SpriteObjectsInGroups(Manager(), state.targetGroups))
    snapTargets_->Add(*target);
  const TVxSceneSprite* nearest = nullptr;
  double nearestDistance = 0;
  for (int i = 0; i < snapTargets_->Count(); ++i) {
    const TVxSceneSprite* target = snapTargets_->Items(i);
    const double distance = ka::PointDistance(dragged.CenterPoint(), target->CenterPoint());
    if (distance <= state.distance && (!nearest || distance < nearestDistance)) {
      nearest = target;
      nearestDistance = distance;
    }
  }
  if (nearest) dragged.SetCenterPoint(nearest->CenterPoint());

  const TVxSceneSprite* occupant = nullptr;
  for (const TVxSceneSprite* other : SpriteObjectsInGroups(Manager(), state.occupantGroups)) {
    if (other != &dragged && other->CenterPoint() == dragged.CenterPoint()) {
      occupant = other;
      break;
    }
  }
  if (!occupant) return;
  if (state.mode == 0) {
    StartSlide(dragged.Handle(), state.point);
  } else if (state.mode == 1) {
    StartSlide(occupant->Handle(), state.point);
  }
}

void TVxSystemObject::MsgFindFirstSpriteByGroups() {
  const TVxSceneSprite* found = FindFirstSpriteByGroups(Manager(), PopString());
  PushInt(found ? found->Handle() : 0);
}

void TVxSystemObject::MsgGroupsOverlap() {
  const std::string b = PopString();
  const std::string a = PopString();
  PushBool(GroupsOverlap(Manager(), a, b));
}

void TVxSystemObject::MsgSnapToNearest() {
  const int32_t maxDistance = PopInt();
  const std::string group = PopString();
  TVxSpriteObject* sprite = PopObjectOrNone<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  SnapToNearest(Manager(), sprite, group, maxDistance, kNoSnapLimit, kNoSnapLimit);
}

void TVxSystemObject::MsgHit() {
  ka::TPoint dropPoint;
  dropPoint.Y = PopInt();
  dropPoint.X = PopInt();
  const int32_t operation = PopInt();
  const std::string bubbleGroup = PopString();
  const std::string slotGroups = PopString();
  TVxSpriteObject* dropped = PopObjectOrNone<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  if (!dropped || slotGroups.empty() || bubbleGroup.empty()) return;
  std::unique_ptr<TVxSlider> slider =
      PlanHit(Manager(), *dropped, slotGroups, bubbleGroup, operation, dropPoint, kSlideSteps);
  if (slider) StartHitAnimation(std::move(slider));
}

void TVxSystemObject::MsgSpritesOverlap() {
  const TVxSpriteObject& b = PopObject<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  const TVxSpriteObject& a = PopObject<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  PushBool(ka::RectsIntersect(a.Bounds(), b.Bounds()));
}

void TVxSystemObject::MsgSnapToNearestLimited() {
  const int32_t maxVertical = PopInt();
  const int32_t maxHorizontal = PopInt();
  const int32_t maxDistance = PopInt();
  const std::string group = PopString();
  TVxSpriteObject* sprite = PopObjectOrNone<TVxSpriteObject>(TVxSpriteObject::kClassIndex);
  SnapToNearest(Manager(), sprite, group, maxDistance, maxHorizontal, maxVertical);
}

void TVxSystemObject::MsgCheckGroups() {
  PopInt();  // not read
  const int32_t limit = PopInt();
  const std::string target = PopString();
  const std::string source = PopString();
  const int32_t mode = PopInt();
  const TVxGroupCheck check = CheckGroupPair(Manager(), mode, source, target, limit);
  firstCorrectTarget_ = check.firstMatchedTarget;
  PushBool(check.sources == check.matched);
}

void TVxSystemObject::MsgCheckGroupsMulti() {
  PopInt();  // not read
  const int32_t limit = PopInt();
  std::string pairs = PopString();
  const int32_t mode = PopInt();
  std::replace(pairs.begin(), pairs.end(), '>', TVxSet::kDefaultSeparator);
  const int count = GetListItemCount(pairs, TVxSet::kDefaultSeparator);
  TVxGroupCheck total;
  for (int i = 0; i < count; i += 2) {
    if (i + 1 >= count) throw ka::EListIndexError(i + 1);
    const TVxGroupCheck check =
        CheckGroupPair(Manager(), mode, GetListItem(pairs, TVxSet::kDefaultSeparator, i),
                       GetListItem(pairs, TVxSet::kDefaultSeparator, i + 1), limit);
    total.sources += check.sources;
    total.matched += check.matched;
    if (total.firstMatchedTarget == 0) total.firstMatchedTarget = check.firstMatchedTarget;
  }
  firstCorrectTarget_ = total.firstMatchedTarget;
  PushInt(ka::WrapInt32(int64_t{total.matched} * kMatchedFactor + total.sources));
}

void TVxSystemObject::MsgStoreSpritePositions() {
  for (TVxSceneSprite* sprite : SpriteObjects(Manager())) {
    const ka::TPoint topLeft = sprite->TopLeft();
    sprite->SetProperty(kStoredPositionProperty,
                        std::to_string(topLeft.X) + " " + std::to_string(topLeft.Y));
  }
}

void TVxSystemObject::MsgGetFirstCorrectTarget() { PushInt(firstCorrectTarget_); }

}  // namespace vx
