#pragma once

// The hit operation of slot exercises: a sprite dropped on a slot of a row either finds the
// slot free and stays, or the row answers by sliding sprites (the "bubbles"): inserting shifts
// the bubbles towards the nearest free slot, swapping sends the slot's bubble to where the
// dropped sprite came from, cancelling sends the dropped sprite back.

#include <cstdint>
#include <memory>
#include <string_view>

#include "ka/geometry.h"

namespace vx {

class TVxObjectManager;
class TVxSceneSprite;
class TVxSlider;

enum class TVxHitOperation : int32_t { Insert = 0, Swap = 1, Cancel = 2 };

// The slot is the first other sprite object at the dropped sprite's centre whose groups share
// exactly one name with the "|"-separated slotGroups; the row is every other sprite object in
// that slot group, each paired with the first unpaired sprite of bubbleGroup at its centre.
//
// Gives the slider that animates the answer, in steps, or nullptr when nothing is to move: an
// operation other than the three, no slot at the dropped sprite's centre, or a free slot. A swap
// also brings the slot's bubble and then the dropped sprite to the front. dropPoint is where the
// dropped sprite's centre was before the drag.
std::unique_ptr<TVxSlider> PlanHit(const TVxObjectManager& manager, TVxSceneSprite& dropped,
                                   std::string_view slotGroups, std::string_view bubbleGroup,
                                   int32_t operation, ka::TPoint dropPoint, int steps);

}  // namespace vx
