#pragma once

// The z-order of a background's sprites: index 0 is the bottom, the last index the top. The
// list does not own its sprites.

#include <vector>

#include "ka/geometry.h"

namespace ka {

class TSprite;

class TSpriteList {
 public:
  // EListIndexError for an index outside 0 to Count - 1.
  TSprite* Items(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  // At the top.
  void Add(TSprite* sprite);
  // -1 when the sprite is not in the list.
  int IndexOf(const TSprite* sprite) const;
  // EListIndexError for an index outside 0 to Count.
  void Insert(int index, TSprite* sprite);
  // Nothing when the sprite is not in the list.
  void Remove(const TSprite* sprite);

 private:
  std::vector<TSprite*> items_;
};

// The sprite the mouse meets at a point in background coordinates: the topmost sprite that is
// visible, visible to the mouse, holds the point in its bounds and accepts it by its own hit
// test; null when there is none, and also when that sprite is disabled (a disabled sprite hides
// the sprites below it from the mouse).
TSprite* TopmostSpriteAt(const TSpriteList& sprites, TPoint point);

}  // namespace ka
