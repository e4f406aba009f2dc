/*
 * Holds sprites by handle rather than pointer, checking the index at each access.
 */
#include "vexa/objects/sprite_list.h"

#include "ka/ka_list2.h"
#include "vexa/objects/sprite_object.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxSpriteList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ka::EListIndexError(index);
}

TVxHandle TVxSpriteList::Handles(int index) const {
  CheckIndex(index);
  return handles_[static_cast<size_t>(index)];
}

// Looks the handle up anew on every call; nullptr means that it no longer names a sprite object.
TVxSpriteObject* TVxSpriteList::Items(int index) const {
  return dynamic_cast<TVxSpriteObject*>(manager_->Find(Handles(index)));
}

void TVxSpriteList::Add(const TVxSpriteObject& sprite) { handles_.push_back(sprite.Handle()); }

}  // namespace vx
