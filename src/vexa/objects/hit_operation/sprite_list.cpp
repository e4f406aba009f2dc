#include "vexa/objects/hit_operation/sprite_list.h"

#include "ka/ka_list2.h"
#include "vexa/objects/framework/scene_sprite.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxSpriteList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ka::EListIndexError(index);
}

TVxHandle TVxSpriteList::Handles(int index) const {
  CheckIndex(index);
  return handles_[static_cast<size_t>(index)];
}

TVxSceneSprite* TVxSpriteList::Items(int index) const {
  return dynamic_cast<TVxSceneSprite*>(manager_->Find(Handles(index)));
}

void TVxSpriteList::Add(const TVxSceneSprite& sprite) { handles_.push_back(sprite.Handle()); }

}  // namespace vx
