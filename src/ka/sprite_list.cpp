/*
 * Keeps sprite pointers in a vector in z-order and searches it from the end for the sprite under
 * the mouse. Add and Insert do not look for duplicates, while IndexOf and Remove deal with the
 * first match only, so callers must enter a sprite once.
 */
#include "ka/sprite_list.h"

#include <algorithm>

#include "ka/ka_list2.h"
#include "ka/rect_utils.h"
#include "ka/sprite.h"

namespace ka {

TSprite* TSpriteList::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListIndexError(index);
  return items_[static_cast<size_t>(index)];
}

void TSpriteList::Add(TSprite* sprite) { items_.push_back(sprite); }

int TSpriteList::IndexOf(const TSprite* sprite) const {
  const auto found = std::find(items_.begin(), items_.end(), sprite);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TSpriteList::Insert(int index, TSprite* sprite) {
  // Count itself is allowed and appends, unlike in Items.
  if (index < 0 || index > Count()) throw EListIndexError(index);
  items_.insert(items_.begin() + index, sprite);
}

void TSpriteList::Remove(const TSprite* sprite) {
  const int index = IndexOf(sprite);
  if (index >= 0) items_.erase(items_.begin() + index);
}

TSprite* TopmostSpriteAt(const TSpriteList& sprites, TPoint point) {
  for (int i = sprites.Count() - 1; i >= 0; --i) {
    TSprite* sprite = sprites.Items(i);
    if (!sprite->Visible() || !sprite->VisibleToMouse()) continue;
    // Comes before HitTest, which is thus asked only about points inside the bounds.
    if (!PtInRect(sprite->GetBoundsRect(), point)) continue;
    if (!sprite->HitTest(sprite->ToSpriteX(point.X), sprite->ToSpriteY(point.Y))) continue;
    return sprite->Enabled() ? sprite : nullptr;
  }
  return nullptr;
}

}  // namespace ka
