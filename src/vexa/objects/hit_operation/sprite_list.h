#pragma once

// A list of sprite objects that owns none of them. It names them by their handles, so an
// object destroyed meanwhile is simply no longer found.

#include <vector>

#include "vexa/vm/object.h"

namespace vx {

class TVxObjectManager;
class TVxSceneSprite;

class TVxSpriteList {
 public:
  explicit TVxSpriteList(const TVxObjectManager& manager) : manager_(&manager) {}

  // nullptr once the object is gone. An index outside the list raises ka::EListIndexError, here
  // and in Handles.
  TVxSceneSprite* Items(int index) const;
  TVxHandle Handles(int index) const;
  void Add(const TVxSceneSprite& sprite);
  int Count() const { return static_cast<int>(handles_.size()); }

 private:
  void CheckIndex(int index) const;

  const TVxObjectManager* manager_;
  std::vector<TVxHandle> handles_;
};

}  // namespace vx
