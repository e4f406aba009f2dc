#pragma once

// The geometry of drag-and-drop exercises over the live sprite objects: group tests, distance
// and overlap tests between groups, the checks that count matched sources, snapping onto the
// nearest target and shuffling positions. Every search runs over the object manager's list in
// creation order, oldest first, and that order breaks every tie.
//
// Groups are matched in three ways: a pattern (IsInGroups), an exact name (HasGroup) and all of
// several patterns (IsInAllGroups). Distances are those of the centres of the bounds.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ka/geometry.h"
#include "vexa/vm/object.h"

namespace vx {

class TVxObjectManager;
class TVxSceneSprite;

// "|" + pattern + "|" occurs in "|" + groups + "|", with case; an empty pattern matches every
// group text. So "a|b" matches only a and b next to each other in that order.
bool IsInGroups(std::string_view groups, std::string_view pattern);
// Each "|"-separated item of items is a pattern that matches on its own; no items match all.
bool IsInAllGroups(std::string_view groups, std::string_view items);
// The name is one of the object's groups, with case.
bool HasGroup(const TVxObject& object, std::string_view name);

// The live sprite objects, in creation order; those whose groups match the pattern.
std::vector<TVxSceneSprite*> SpriteObjects(const TVxObjectManager& manager);
std::vector<TVxSceneSprite*> SpriteObjectsInGroups(const TVxObjectManager& manager,
                                                   std::string_view pattern);

// The first sprite object that matches every item, nullptr when none does.
TVxSceneSprite* FindFirstSpriteByGroups(const TVxObjectManager& manager, std::string_view items);

// False as soon as some sprite of group a and some other sprite of group b have a rounded
// distance above maxDistance; true for an empty group a.
bool GroupsWithinDistance(const TVxObjectManager& manager, std::string_view a, std::string_view b,
                          int32_t maxDistance);
// False as soon as the bounds of some sprite of group a and of some other sprite of group b do
// not intersect; true for an empty group a.
bool GroupsOverlap(const TVxObjectManager& manager, std::string_view a, std::string_view b);

// How a source sprite matches a target sprite in CheckGroupPair.
enum class TVxCheckMode : int32_t {
  Distance = 0,  // the rounded distance is at most the limit
  Overlap = 1,   // the bounds intersect
  CenterIn = 2,  // the source's centre lies in the target's bounds (right and bottom outside)
};

struct TVxGroupCheck {
  int32_t sources = 0;
  int32_t matched = 0;
  TVxHandle firstMatchedTarget = 0;
};

// Counts the source sprites and those that match some other target sprite; the first target
// that matched any source. A mode outside 0 to 2 raises an assertion failure at the first pair
// tested.
TVxGroupCheck CheckGroupPair(const TVxObjectManager& manager, int32_t mode,
                             std::string_view sourcePattern, std::string_view targetPattern,
                             int32_t limit);

// The limit of snapToNearest in both directions: none.
inline constexpr int32_t kNoSnapLimit = 2147483647;

// Puts the sprite's centre onto the centre of the nearest other sprite object that has the
// group, within maxDistance and within the horizontal and vertical limits (both ends included);
// nothing for no sprite, an empty group or a maximum of 0 or below.
void SnapToNearest(const TVxObjectManager& manager, TVxSceneSprite* sprite, std::string_view group,
                   int32_t maxDistance, int32_t maxHorizontal, int32_t maxVertical);

// Shuffles the top-left corners of the group's sprites inside one update bracket. Two sprites
// always change places, and in larger groups at least two sprites end away from their places.
void ShuffleGroup(const TVxObjectManager& manager, std::string_view pattern);

}  // namespace vx
