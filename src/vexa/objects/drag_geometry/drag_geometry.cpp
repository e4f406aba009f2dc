#include "vexa/objects/drag_geometry/drag_geometry.h"

#include <cstdlib>
#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "ka/random.h"
#include "ka/rect_utils.h"
#include "vexa/core/list_items.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/objects/framework/scene_sprite.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

constexpr char kGroupSeparator = TVxSet::kDefaultSeparator;

bool SourceMatchesTarget(TVxCheckMode mode, const TVxSceneSprite& source,
                         const TVxSceneSprite& target, int32_t limit) {
  switch (mode) {
    case TVxCheckMode::Distance:
      return ka::RoundPointDistance(source.CenterPoint(), target.CenterPoint()) <= limit;
    case TVxCheckMode::Overlap: return ka::RectsIntersect(source.Bounds(), target.Bounds());
    case TVxCheckMode::CenterIn: return ka::PtInRect(target.Bounds(), source.CenterPoint());
  }
  return false;
}

void SwapPositions(TVxSceneSprite& a, TVxSceneSprite& b) {
  const ka::TPoint first = a.TopLeft();
  a.SetTopLeft(b.TopLeft());
  b.SetTopLeft(first);
}

}  // namespace

bool IsInGroups(std::string_view groups, std::string_view pattern) {
  if (pattern.empty()) return true;
  const std::string framedGroups = kGroupSeparator + std::string(groups) + kGroupSeparator;
  const std::string framedPattern = kGroupSeparator + std::string(pattern) + kGroupSeparator;
  return framedGroups.find(framedPattern) != std::string::npos;
}

bool IsInAllGroups(std::string_view groups, std::string_view items) {
  const int count = GetListItemCount(items, kGroupSeparator);
  for (int i = 0; i < count; ++i) {
    if (!IsInGroups(groups, GetListItem(items, kGroupSeparator, i))) return false;
  }
  return true;
}

bool HasGroup(const TVxObject& object, std::string_view name) {
  return object.Groups().IndexOf(name) >= 0;
}

std::vector<TVxSceneSprite*> SpriteObjects(const TVxObjectManager& manager) {
  std::vector<TVxSceneSprite*> sprites;
  for (int i = 0; i < manager.Count(); ++i) {
    if (auto* sprite = dynamic_cast<TVxSceneSprite*>(&manager.GetObject(i)))
      sprites.push_back(sprite);
  }
  return sprites;
}

std::vector<TVxSceneSprite*> SpriteObjectsInGroups(const TVxObjectManager& manager,
                                                   std::string_view pattern) {
  std::vector<TVxSceneSprite*> sprites = SpriteObjects(manager);
  std::erase_if(sprites, [&](const TVxSceneSprite* sprite) {
    return !IsInGroups(sprite->GetGroups(), pattern);
  });
  return sprites;
}

TVxSceneSprite* FindFirstSpriteByGroups(const TVxObjectManager& manager, std::string_view items) {
  for (TVxSceneSprite* sprite : SpriteObjects(manager)) {
    if (IsInAllGroups(sprite->GetGroups(), items)) return sprite;
  }
  return nullptr;
}

bool GroupsWithinDistance(const TVxObjectManager& manager, std::string_view a, std::string_view b,
                          int32_t maxDistance) {
  const std::vector<TVxSceneSprite*> others = SpriteObjectsInGroups(manager, b);
  for (const TVxSceneSprite* first : SpriteObjectsInGroups(manager, a)) {
    for (const TVxSceneSprite* second : others) {
      if (second != first &&
          ka::RoundPointDistance(first->CenterPoint(), second->CenterPoint()) > maxDistance) {
        return false;
      }
    }
  }
  return true;
}

bool GroupsOverlap(const TVxObjectManager& manager, std::string_view a, std::string_view b) {
  const std::vector<TVxSceneSprite*> others = SpriteObjectsInGroups(manager, b);
  for (const TVxSceneSprite* first : SpriteObjectsInGroups(manager, a)) {
    for (const TVxSceneSprite* second : others) {
      if (second != first && !ka::RectsIntersect(first->Bounds(), second->Bounds())) return false;
    }
  }
  return true;
}

TVxGroupCheck CheckGroupPair(const TVxObjectManager& manager, int32_t mode,
                             std::string_view sourcePattern, std::string_view targetPattern,
                             int32_t limit) {
  const std::vector<TVxSceneSprite*> sources = SpriteObjectsInGroups(manager, sourcePattern);
  const std::vector<TVxSceneSprite*> targets = SpriteObjectsInGroups(manager, targetPattern);
  TVxGroupCheck check;
  check.sources = static_cast<int32_t>(sources.size());
  for (const TVxSceneSprite* source : sources) {
    for (const TVxSceneSprite* target : targets) {
      if (target == source) continue;
      ka::Assert(mode >= 0 && mode <= 2, kScriptObjectsUnit);
      if (!SourceMatchesTarget(static_cast<TVxCheckMode>(mode), *source, *target, limit)) continue;
      if (check.firstMatchedTarget == 0) check.firstMatchedTarget = target->Handle();
      ++check.matched;
      break;
    }
  }
  return check;
}

void SnapToNearest(const TVxObjectManager& manager, TVxSceneSprite* sprite, std::string_view group,
                   int32_t maxDistance, int32_t maxHorizontal, int32_t maxVertical) {
  if (!sprite || group.empty() || maxDistance <= 0) return;
  const ka::TPoint centre = sprite->CenterPoint();
  const TVxSceneSprite* nearest = nullptr;
  double nearestDistance = 0;
  for (const TVxSceneSprite* candidate : SpriteObjects(manager)) {
    if (candidate == sprite || !HasGroup(*candidate, group)) continue;
    const ka::TPoint other = candidate->CenterPoint();
    const double distance = ka::PointDistance(centre, other);
    if (distance > maxDistance || std::llabs(int64_t{other.X} - centre.X) > maxHorizontal ||
        std::llabs(int64_t{other.Y} - centre.Y) > maxVertical) {
      continue;
    }
    if (!nearest || distance < nearestDistance) {
      nearest = candidate;
      nearestDistance = distance;
    }
  }
  if (nearest) sprite->SetCenterPoint(nearest->CenterPoint());
}

void ShuffleGroup(const TVxObjectManager& manager, std::string_view pattern) {
  std::vector<TVxSceneSprite*> group = SpriteObjectsInGroups(manager, pattern);
  const int count = static_cast<int>(group.size());
  if (count < 2) return;
  ka::TUpdateLock lock(group.front()->Sprite().Background());
  const int a = ka::Random(count);
  int b;
  do {
    b = ka::Random(count);
  } while (b == a);
  SwapPositions(*group[static_cast<size_t>(a)], *group[static_cast<size_t>(b)]);
  group.erase(group.begin() + a);
  const int last = count - 2;
  for (int i = 0; i <= last; ++i) {
    const int j = ka::RandomRange(i, last);
    if (j != i) SwapPositions(*group[static_cast<size_t>(i)], *group[static_cast<size_t>(j)]);
  }
}

}  // namespace vx
