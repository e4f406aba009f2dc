#include "vexa/objects/sprite_list.h"

#include <algorithm>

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

TVxSpriteObject* TVxSpriteList::Items(int index) const {
  return dynamic_cast<TVxSpriteObject*>(manager_->Find(Handles(index)));
}

void TVxSpriteList::Add(const TVxSpriteObject& sprite) { handles_.push_back(sprite.Handle()); }

void TVxSpriteList::Delete(int index) {
  CheckIndex(index);
  handles_.erase(handles_.begin() + index);
}

int TVxSpriteList::IndexOf(const TVxSpriteObject& sprite) const {
  const auto found = std::find(handles_.begin(), handles_.end(), sprite.Handle());
  return found == handles_.end() ? -1 : static_cast<int>(found - handles_.begin());
}

}  // namespace vx
