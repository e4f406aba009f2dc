#pragma once

// Class 1: the hub between the course program and the engine's services. The init routine
// creates it first, so it is the oldest object and the manager destroys it last; native code
// finds it through CurrentSystemObject.
//
// It runs the two 30 ms animation timers: the slide timer moves one sprite in 10 steps without
// locking the input, the hit timer steps the hit animation while the input is locked. Its
// messages are 0 to 143; every other number goes up the chain, so the property messages work on
// it as on every object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ka/geometry.h"
#include "platform/gui/timer.h"
#include "vexa/objects/protocol.h"
#include "vexa/objects/scene_services.h"
#include "vexa/objects/script_object.h"
#include "vexa/objects/sprite_list.h"

namespace vx {

inline constexpr int kAnimationIntervalMs = 30;
inline constexpr int kSlideSteps = 10;

// The arguments of the last snap with collision.
struct TVxSnapState {
  TVxHandle sprite = 0;
  std::string targetGroups;
  int32_t distance = 0;
  std::string occupantGroups;
  int32_t mode = 0;
  ka::TPoint point;
};

class TVxSystemObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::System::kClass;

  // Slides the sprite object in 10 ticks of the slide timer until its centre is on the point;
  // a new slide takes the timer over from the one running. No input lock, no routine at the end.
  void StartSlide(TVxHandle sprite, ka::TPoint point);
  // Locks the input and runs the hit animation on the hit timer, in place of one running; the
  // input is unlocked when it has no steps left.
  void StartHitAnimation(std::unique_ptr<TVxSteppedAnimation> animation);
  // One tick of each timer; the timers call them, tests may too.
  void SlideTick();
  void SliderTick();
  bool HitAnimationRunning() const { return hitAnimation_ != nullptr; }

  // Stops the clip audio and every media object.
  void StopAllMedia();
  // Plays an audio resource ("!" before the name: and waits for its end); failures are reported
  // on the developer display and in the debug log, never raised.
  void PlayAudioResource(std::string_view name);

  const TVxSnapState& SnapState() const { return snapState_; }

  void HandleMessage(int32_t message) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void CreateObjectMessage(int32_t classIndex);

  // Drag-and-drop geometry.
  void MsgGroupsWithinDistance();
  void MsgShuffleGroup();
  void MsgSlide();
  void MsgSnapWithCollision();
  void MsgFindFirstSpriteByGroups();
  void MsgGroupsOverlap();
  void MsgSnapToNearest();
  void MsgHit();
  void MsgSpritesOverlap();
  void MsgSnapToNearestLimited();
  void MsgCheckGroups();
  void MsgCheckGroupsMulti();
  void MsgStoreSpritePositions();

  std::unique_ptr<plat::Timer> slideTimer_;
  TVxHandle slideSprite_ = 0;
  int slideSteps_ = 0;
  double slideX_ = 0;
  double slideY_ = 0;
  double slideDx_ = 0;
  double slideDy_ = 0;

  std::unique_ptr<plat::Timer> hitTimer_;
  std::unique_ptr<TVxSteppedAnimation> hitAnimation_;

  TVxHandle firstCorrectTarget_ = 0;
  TVxSnapState snapState_;
  std::unique_ptr<TVxSpriteList> snapTargets_;
};

// The System object once it has published itself at its creation; nullptr before and after.
TVxSystemObject* CurrentSystemObject();

}  // namespace vx
