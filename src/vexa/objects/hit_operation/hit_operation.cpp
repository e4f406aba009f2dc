#include "vexa/objects/hit_operation/hit_operation.h"

#include <string>
#include <vector>

#include "ka/background.h"
#include "ka/internal_check.h"
#include "vexa/objects/drag_geometry/drag_geometry.h"
#include "vexa/objects/framework/scene_sprite.h"
#include "vexa/objects/hit_operation/slot_bubble_list.h"
#include "vexa/objects/hit_operation/sprite_list.h"
#include "vexa/objects/slider/slider.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

struct TVxSlotAtCenter {
  TVxSceneSprite* slot = nullptr;
  std::string group;
};

TVxSlotAtCenter FindSlot(const TVxObjectManager& manager, const TVxSceneSprite& dropped,
                         std::string_view slotGroups) {
  TVxSet wanted;
  wanted.SetText(slotGroups);
  for (TVxSceneSprite* candidate : SpriteObjects(manager)) {
    if (candidate == &dropped || candidate->CenterPoint() != dropped.CenterPoint()) continue;
    TVxSet shared;
    shared.Assign(candidate->Groups());
    shared.Intersect(wanted);
    if (shared.Count() == 1) return {candidate, shared.Get(0)};
  }
  return {};
}

// The other sprite objects with the group as one of theirs.
TVxSpriteList OthersWithGroup(const TVxObjectManager& manager, const TVxSceneSprite& dropped,
                              std::string_view group) {
  TVxSpriteList list(manager);
  for (TVxSceneSprite* sprite : SpriteObjects(manager)) {
    if (sprite != &dropped && HasGroup(*sprite, group)) list.Add(*sprite);
  }
  return list;
}

TVxSlotBubbleList PairSlots(const TVxSpriteList& row, const TVxSpriteList& bubbles) {
  TVxSlotBubbleList pairs;
  std::vector<bool> paired(static_cast<size_t>(bubbles.Count()), false);
  for (int i = 0; i < row.Count(); ++i) {
    const ka::TPoint centre = row.Items(i)->CenterPoint();
    TVxSlotBubble pair{row.Handles(i), 0};
    for (int j = 0; j < bubbles.Count(); ++j) {
      if (paired[static_cast<size_t>(j)] || bubbles.Items(j)->CenterPoint() != centre) continue;
      paired[static_cast<size_t>(j)] = true;
      pair.bubble = bubbles.Handles(j);
      break;
    }
    pairs.Add(pair);
  }
  return pairs;
}

TVxSceneSprite& Sprite(const TVxObjectManager& manager, TVxHandle handle) {
  return dynamic_cast<TVxSceneSprite&>(*manager.Find(handle));
}

// The bubbles between the free slot and the slot hit move one slot towards the free one; with
// no free slot the dropped sprite goes back.
void AddInsertSlides(TVxSlider& slider, const TVxObjectManager& manager,
                     const TVxSlotBubbleList& pairs, int hit, TVxSceneSprite& dropped,
                     ka::TPoint dropPoint) {
  const int freeSlot = pairs.FindFreeSlot(hit);
  auto slideBubble = [&](int from, int to) {
    slider.AddItem(Sprite(manager, pairs.Get(from).bubble),
                   Sprite(manager, pairs.Get(to).slot).CenterPoint());
  };
  if (freeSlot < 0) {
    slider.AddItem(dropped, dropPoint);
  } else if (freeSlot < hit) {
    for (int k = freeSlot + 1; k <= hit; ++k) slideBubble(k, k - 1);
  } else {
    for (int k = freeSlot - 1; k >= hit; --k) slideBubble(k, k + 1);
  }
}

}  // namespace

std::unique_ptr<TVxSlider> PlanHit(const TVxObjectManager& manager, TVxSceneSprite& dropped,
                                   std::string_view slotGroups, std::string_view bubbleGroup,
                                   int32_t operation, ka::TPoint dropPoint, int steps) {
  if (operation < 0 || operation > 2) return nullptr;
  const TVxSlotAtCenter slot = FindSlot(manager, dropped, slotGroups);
  if (!slot.slot) return nullptr;
  const TVxSlotBubbleList pairs = PairSlots(OthersWithGroup(manager, dropped, slot.group),
                                            OthersWithGroup(manager, dropped, bubbleGroup));
  const int hit = pairs.IndexOfSlot(slot.slot->Handle());
  ka::InternalCheck(hit >= 0, "PlanHit: slot not in its row");
  const TVxHandle occupant = pairs.Get(hit).bubble;
  if (occupant == 0) return nullptr;

  auto slider = std::make_unique<TVxSlider>(manager, steps);
  switch (static_cast<TVxHitOperation>(operation)) {
    case TVxHitOperation::Insert:
      AddInsertSlides(*slider, manager, pairs, hit, dropped, dropPoint);
      break;
    case TVxHitOperation::Swap: {
      TVxSceneSprite& bubble = Sprite(manager, occupant);
      {
        ka::TUpdateLock lock(dropped.Sprite().Background());
        bubble.Sprite().BringToFront();
        dropped.Sprite().BringToFront();
      }
      slider->AddItem(bubble, dropPoint);
      break;
    }
    case TVxHitOperation::Cancel: slider->AddItem(dropped, dropPoint); break;
  }
  return slider;
}

}  // namespace vx
