#pragma once

// The hooks through which the scene machinery of the System object reaches the script classes
// and controllers that take part in it: the media objects that every scene change and every clip
// stops, the external lab players that a scene change closes, and what the animations move.

#include <cstdint>

#include "ka/geometry.h"
#include "vexa/vm/object.h"

namespace vx {

// A script object that plays or records media (the standard and the ActiveX media players, the
// audio recorder): StopAllMedia stops it.
class TVxMediaObject {
 public:
  virtual ~TVxMediaObject() = default;
  virtual void StopMedia() = 0;
};

// An external lab-player controller: a scene change closes its player when this program
// started it.
class TVxExternalPlayer {
 public:
  virtual ~TVxExternalPlayer() = default;
  virtual void CloseIfRunning() = 0;
};

// Adds a controller to those that a scene change closes, in the order added; a controller
// removes itself before it goes.
void AddExternalPlayer(TVxExternalPlayer& player);
void RemoveExternalPlayer(TVxExternalPlayer& player);
// Closes the players of every controller added, in order.
void CloseExternalPlayers();

// A script object that the slide moves: a sprite object.
class TVxMovableObject {
 public:
  virtual ~TVxMovableObject() = default;
  virtual ka::TPoint TopLeft() const = 0;
  // The centre of the bounds, halves toward zero.
  virtual ka::TPoint CenterPoint() const = 0;
  virtual void SetTopLeft(ka::TPoint topLeft) = 0;
};

// The hit animation that the hit timer steps. It names the objects it moves by their handles
// and finds them again at every step, so that a destroyed object is simply left out.
class TVxSteppedAnimation {
 public:
  virtual ~TVxSteppedAnimation() = default;
  // Moves everything by one step; false when no steps are left.
  virtual bool Step() = 0;
};

}  // namespace vx
