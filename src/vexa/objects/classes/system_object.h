#pragma once

// Class 1: the hub between the course program and the engine's services. The init routine
// creates it first, so it is the oldest object and the manager destroys it last; native code
// finds it through CurrentSystemObject.
//
// It owns the scene change (the current and previous scene routines, the effect, the order in
// which the old scene is left and the new one built and started), routes keys to the program's
// key routines, runs the two 30 ms animation timers and keeps the current user. Its messages
// are 0 to 145, one handler each; every other number goes up the chain, so the property
// messages work on it as on every object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ka/geometry.h"
#include "platform/gui/shift_state.h"
#include "platform/gui/timer.h"
#include "platform/transitions/transition_effect.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/objects/hit_operation/sprite_list.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/user.h"

namespace vx {

// Scene routines receive the phase.
inline constexpr int32_t kPhaseBuild = 0;
inline constexpr int32_t kPhaseStarted = 1;
inline constexpr int32_t kPhaseLeave = 3;

inline constexpr int kAnimationIntervalMs = 30;
inline constexpr int kSlideSteps = 10;

// F1 to F12 go to the developer key routine while the developer display is on.
inline constexpr int32_t kVirtualKeyF1 = 112;
inline constexpr int32_t kVirtualKeyF12 = 123;

// The application variable that names the learner logged in by message 79.
inline constexpr std::string_view kCurrentLoginNameVar = "_currentLoginName";

class TVxLabPlayerController;
class TVxStringListObject;

// The arguments of the last snap with collision.
struct TVxSnapState {
  TVxHandle sprite = 0;
  std::string targetGroups;
  int32_t distance = 0;
  std::string occupantGroups;
  int32_t mode = 0;
  ka::TPoint point;
};

class TVxSystemObject : public TVxScriptObject, public TVxViewToSystem {
 public:
  static constexpr int32_t kClassIndex = protocol::System::kClass;

  int32_t Handle() const override { return TVxScriptObject::Handle(); }

  // The view's entry for its posted transition message: leaves the current scene, builds and
  // starts the new one; the elapsed milliseconds. The caller guards the run; an error ends the
  // transition with the update bracket closed, the effect freed, the cursor restored and the
  // input unlocked, and then travels on.
  int32_t PerformTransition(int32_t routine) override;
  // Pushes the value and runs the routine; the view's entry for a posted deferred call. The
  // caller guards the run.
  void CallScriptProc(int32_t routine, int32_t value) override;
  // The main form's key-up handler: key is the virtual-key code. The caller guards the run.
  void HandleKey(int32_t key, const plat::ShiftState& shift) override;
  // With logging on, ends the session that the session log holds open, in the current user's log.
  void EndSession() override;

  // Slides the sprite object in 10 ticks of the slide timer until its centre is on the point;
  // a new slide takes the timer over from the one running. No input lock, no routine at the end.
  void StartSlide(TVxHandle sprite, ka::TPoint point);
  // Locks the input and runs the hit animation on the hit timer, in place of one running; the
  // input is unlocked when it has no steps left.
  void StartHitAnimation(std::unique_ptr<TVxSteppedAnimation> animation);
  // One tick of each timer; the timers call them, tests may too.
  void SlideTick();
  void SliderTick();
  bool Sliding() const { return slideTimer_->Enabled(); }
  bool HitAnimationRunning() const { return hitAnimation_ != nullptr; }

  // Stops the clip audio, then every media object in creation order.
  void StopAllMedia();
  // Plays an audio resource ("!" before the name: and waits for its end); failures are reported
  // on the developer display and in the debug log, never raised.
  void PlayAudioResource(std::string_view name);
  // Plays an existing ".wav" or ".ogg" file by its path, as PlayAudioResource plays a resource:
  // all media stop first, and failures are reported the same way.
  void PlayAudioFile(std::string_view path, bool wait);

  // Message 79 for the name: on success the learner becomes the current user and
  // "_currentLoginName" the name; otherwise the current user stays, "_currentLoginName" is
  // emptied and the cause, already reported, is returned.
  TVxLoginFailure Login(std::string_view name);

  TVxUser& CurrentUser() { return *user_; }
  // The user becomes current; the previous one goes, and its lock file with it.
  void SetCurrentUser(std::unique_ptr<TVxUser> user) { user_ = std::move(user); }
  int32_t CurrentScene() const { return currentScene_; }
  int32_t PreviousScene() const { return previousScene_; }
  // The elapsed time of the last transition.
  uint32_t TransitionTime() const { return transitionTime_; }
  const TVxSnapState& SnapState() const { return snapState_; }

  void HandleMessage(int32_t message) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  TVxSystemToView& Host() const;
  void RunSceneRoutine(int32_t routine, int32_t phase);
  void StopAnimations();
  void CreateObjectMessage(int32_t classIndex);
  // The fuse effect of messages 34 and 35, made on first use.
  plat::TransitionEffect& OwnEffect();

  VX_SYSTEM_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  TVxStringListObject& NewStringList();
  // Plays the file found for the audio name (none: empty), reporting a failure under the name.
  void PlayFoundAudio(std::string_view name, const std::string& file, bool wait);
  void ReportAudioFailure(const std::string& text, bool wait);
  std::string SystemInfo(int32_t n) const;
  // Messages 129 and 140: the four positions off the stack.
  void SetInitialPlayerPositions(TVxLabPlayerController& controller);

  int32_t currentScene_ = 0;
  int32_t previousScene_ = 0;
  bool fuseNextTransition_ = false;
  uint32_t transitionTime_ = 0;
  int32_t keyRoutine_ = 0;
  int32_t developerKeyRoutine_ = 0;
  std::unique_ptr<TVxUser> user_;
  std::unique_ptr<plat::TransitionEffect> ownEffect_;

  std::unique_ptr<plat::Timer> slideTimer_;
  TVxHandle slideSprite_ = 0;
  int slideSteps_ = 0;
  double slideX_ = 0;
  double slideY_ = 0;
  double slideDx_ = 0;
  double slideDy_ = 0;

  std::unique_ptr<plat::Timer> hitTimer_;
  std::unique_ptr<TVxSteppedAnimation> hitAnimation_;

  // The first target that the last group check matched, read by message 115.
  TVxHandle firstCorrectTarget_ = 0;
  TVxSnapState snapState_;
  std::unique_ptr<TVxSpriteList> snapTargets_;
};

// The System object once it has published itself at its creation (also as the view's and the
// main form's TVxViewToSystem); nullptr before and after.
TVxSystemObject* CurrentSystemObject();

// Set at the start of every transition; the interpreter writes its overlay lines only once the
// first scene has started.
bool SceneStarted();
// For players that stand for a process of their own in one test binary.
void SetSceneStartedForTesting(bool started);
// Whether a failed clip sounds the error beep in developer mode: on at start and again at every
// transition, switched by the system option "errorSoundEnabled".
bool ErrorBeepEnabled();
void SetErrorBeepEnabled(bool enabled);

}  // namespace vx
