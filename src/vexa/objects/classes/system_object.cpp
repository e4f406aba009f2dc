#include "vexa/objects/classes/system_object.h"

#include "ka/assertion.h"
#include "ka/debug.h"
#include "platform/clock/clock.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/screen_cursor.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/classes/audio_recorder_object.h"
#include "vexa/objects/classes/comment_window_object.h"
#include "vexa/objects/classes/crossword_object.h"
#include "vexa/objects/classes/dictor_object.h"
#include "vexa/objects/classes/edit_object.h"
#include "vexa/objects/classes/gapfill_object.h"
#include "vexa/objects/classes/glossary_window_object.h"
#include "vexa/objects/classes/html_viewer_object.h"
#include "vexa/objects/classes/ie_media_player_object.h"
#include "vexa/objects/classes/matrix_object.h"
#include "vexa/objects/classes/media_buttons_object.h"
#include "vexa/objects/classes/media_player_object.h"
#include "vexa/objects/classes/memo_object.h"
#include "vexa/objects/classes/person_object.h"
#include "vexa/objects/classes/picture_object.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/std_media_player_object.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/timer_object.h"
#include "vexa/objects/classes/user_list_combo_box_object.h"
#include "vexa/objects/classes/vars_object.h"
#include "vexa/objects/classes/zu1_test_manager_object.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/objects/framework/shift_state.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

TVxSystemObject* gCurrent = nullptr;
bool gSceneStarted = false;
bool gErrorBeep = true;
// Update brackets that course programs have opened (message 26) and not yet closed (27).
int gScriptBrackets = 0;

// A run that fails with brackets of its own still open leaves them to the guard, which closes
// them, so the background does not stay frozen.
const ReleaseHookRegistration gReleaseScriptBrackets(ReleaseHook{
    [] { return int64_t{gScriptBrackets}; },
    [](int64_t openedAtEntry) {
      TVxSystemToView* host = CurrentSystemHost();
      for (; gScriptBrackets > openedAtEntry; --gScriptBrackets) {
        if (host == nullptr) continue;
        try {
          host->EndBackgroundUpdate();
        } catch (const ka::Exception&) {  // other code closed it meanwhile
        }
      }
    }});

// Gives back what a transition holds when one of its steps raises: the update bracket, the
// effect, the cursor and the input lock. The input is unlocked without running the pending
// messages, which would run more bytecode before the error is reported.
class TransitionCleanup {
 public:
  explicit TransitionCleanup(TVxSystemToView& host) : host_(host) {}
  TransitionCleanup(const TransitionCleanup&) = delete;
  TransitionCleanup& operator=(const TransitionCleanup&) = delete;
  ~TransitionCleanup() {
    if (!active_) return;
    if (bracketOpen_) {
      try {
        host_.EndBackgroundUpdate();
      } catch (...) {  // the error that ended the transition is the one to report
      }
    }
    effect.reset();
    if (cursorSaved_) plat::SetScreenCursor(cursor_);
    if (inputLocked_) {
      if (plat::InputLock* lock = plat::CurrentInputLock()) lock->Unlock();
    }
  }

  void InputLocked(bool locked) { inputLocked_ = locked; }
  void CursorSaved(plat::CursorShape shape) {
    cursor_ = shape;
    cursorSaved_ = true;
  }
  plat::CursorShape SavedCursor() const { return cursor_; }
  void BracketOpen(bool open) { bracketOpen_ = open; }
  // The transition has ended normally.
  void Done() { active_ = false; }

  std::unique_ptr<plat::TransitionEffect> effect;

 private:
  TVxSystemToView& host_;
  bool active_ = true;
  bool inputLocked_ = false;
  bool cursorSaved_ = false;
  plat::CursorShape cursor_ = plat::CursorShape::Default;
  bool bracketOpen_ = false;
};

}  // namespace

TVxSystemObject* CurrentSystemObject() { return gCurrent; }
bool SceneStarted() { return gSceneStarted; }
void SetSceneStartedForTesting(bool started) { gSceneStarted = started; }
bool ErrorBeepEnabled() { return gErrorBeep; }
void SetErrorBeepEnabled(bool enabled) { gErrorBeep = enabled; }

void TVxSystemObject::OnCreate() {
  auto guardedTick = [this](void (TVxSystemObject::*tick)()) {
    return [this, tick] { RunGuarded(Manager().Processor(), [&] { (this->*tick)(); }); };
  };
  slideTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SlideTick));
  slideTimer_->SetInterval(kAnimationIntervalMs);
  hitTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SliderTick));
  hitTimer_->SetInterval(kAnimationIntervalMs);
  const TVxSystemToView* host = CurrentSystemHost();
  user_ = CreateAutomaticUser(host != nullptr && host->UsersLogIn());
  gCurrent = this;
  PublishSystem(this);
}

void TVxSystemObject::OnDestroy() {
  if (PublishedSystem() == this) PublishSystem(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
  user_.reset();
  hitAnimation_.reset();
  hitTimer_.reset();
  snapTargets_.reset();
  slideTimer_.reset();
  ownEffect_.reset();
}

TVxSystemToView& TVxSystemObject::Host() const {
  TVxSystemToView* host = CurrentSystemHost();
  ka::Assert(host != nullptr, kScriptObjectsUnit);
  return *host;
}

void TVxSystemObject::RunSceneRoutine(int32_t routine, int32_t phase) {
  PushInt(phase);
  RunProc(routine);
}

int32_t TVxSystemObject::PerformTransition(int32_t routine) {
  TVxObjectInUse inUse(*this);
  gSceneStarted = true;
  gErrorBeep = true;
  const uint32_t start = plat::TickCount();
  TVxSystemToView& host = Host();
  TransitionCleanup cleanup(host);
  LockInput();
  cleanup.InputLocked(true);
  host.ResetBackgroundMouseState();
  StopAllMedia();
  CloseExternalPlayers();
  // Nothing may move the old scene's sprites once they are gone.
  StopAnimations();
  cleanup.CursorSaved(plat::ScreenCursor());
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  const bool fuse = fuseNextTransition_;
  fuseNextTransition_ = false;
  cleanup.effect = fuse
                       ? host.NewTransitionEffect(plat::TransitionKind::Fuse, plat::kFuseDurationMs)
                       : host.NewTransitionEffect(plat::TransitionKind::FlickerFree, 0);
  cleanup.effect->Prepare();

  host.BeginBackgroundUpdate();
  cleanup.BracketOpen(true);
  if (currentScene_ != 0) RunSceneRoutine(currentScene_, kPhaseLeave);
  Manager().DestroySceneObjects();
  TVxResManager& resources = ResManager();
  resources.SetImageCount(0);
  resources.SetImageBytes(0);
  host.SetBackgroundColor(plat::kBlack);
  host.SetBackgroundBitmap(plat::Bitmap());
  developerKeyRoutine_ = 0;
  keyRoutine_ = 0;
  resources.ClearPrefetch();
  previousScene_ = currentScene_;
  currentScene_ = routine;
  SceneInitialProps().Reset();
  if (routine != 0) RunSceneRoutine(routine, kPhaseBuild);
  cleanup.BracketOpen(false);
  host.EndBackgroundUpdate();

  cleanup.effect->Execute();
  UnlockInput();
  cleanup.InputLocked(false);
  if (routine != 0) RunSceneRoutine(routine, kPhaseStarted);
  cleanup.effect.reset();
  plat::SetScreenCursor(cleanup.SavedCursor());
  cleanup.Done();
  transitionTime_ = plat::TickCount() - start;
  return static_cast<int32_t>(transitionTime_);
}

void TVxSystemObject::CallScriptProc(int32_t routine, int32_t value) {
  TVxObjectInUse inUse(*this);
  PushInt(value);
  RunProc(routine);
}

void TVxSystemObject::HandleKey(int32_t key, const plat::ShiftState& shift) {
  const bool developerKey = ka::IsDebugOverlayOn() && key >= kVirtualKeyF1 && key <= kVirtualKeyF12;
  const int32_t routine = developerKey ? developerKeyRoutine_ : keyRoutine_;
  if (routine == 0) return;
  TVxObjectInUse inUse(*this);
  PushInt(0);
  PushInt(key & 0xFFFF);
  PushInt(ShiftStateToInt(shift));
  RunProc(routine);
}

void TVxSystemObject::StartSlide(TVxHandle sprite, ka::TPoint point) {
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(sprite));
  if (movable == nullptr) return;
  const ka::TPoint topLeft = movable->TopLeft();
  const ka::TPoint centre = movable->CenterPoint();
  const double targetX = static_cast<double>(int64_t{point.X} + topLeft.X - centre.X);
  const double targetY = static_cast<double>(int64_t{point.Y} + topLeft.Y - centre.Y);
  slideSprite_ = sprite;
  slideSteps_ = kSlideSteps;
  slideX_ = topLeft.X;
  slideY_ = topLeft.Y;
  slideDx_ = (targetX - slideX_) / kSlideSteps;
  slideDy_ = (targetY - slideY_) / kSlideSteps;
  slideTimer_->SetEnabled(true);
}

void TVxSystemObject::SlideTick() {
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(slideSprite_));
  if (movable == nullptr) {
    // The sprite went while it slid.
    slideTimer_->SetEnabled(false);
    return;
  }
  --slideSteps_;
  if (slideSteps_ < 1) slideTimer_->SetEnabled(false);
  slideX_ += slideDx_;
  slideY_ += slideDy_;
  movable->SetTopLeft(ka::RoundPointHalfEven(slideX_, slideY_));
}

void TVxSystemObject::StartHitAnimation(std::unique_ptr<TVxSteppedAnimation> animation) {
  LockInput();
  hitAnimation_ = std::move(animation);
  hitTimer_->SetEnabled(true);
}

void TVxSystemObject::SliderTick() {
  if (!hitAnimation_) {
    hitTimer_->SetEnabled(false);
    return;
  }
  bool stepsLeft;
  {
    TVxSystemToView& host = Host();
    host.BeginBackgroundUpdate();
    try {
      stepsLeft = hitAnimation_->Step();
    } catch (...) {
      host.EndBackgroundUpdate();
      throw;
    }
    host.EndBackgroundUpdate();
  }
  if (stepsLeft) return;
  hitTimer_->SetEnabled(false);
  hitAnimation_.reset();
  UnlockInput();
}

void TVxSystemObject::StopAnimations() {
  slideTimer_->SetEnabled(false);
  slideSprite_ = 0;
  hitTimer_->SetEnabled(false);
  hitAnimation_.reset();
}

void TVxSystemObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_SYSTEM_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

// Scene, view, input and event routines.

void TVxSystemObject::MsgTransitionTo() { Host().PostTransition(Handle(), PopInt()); }

void TVxSystemObject::MsgSetBackgroundColor() { Host().SetBackgroundColor(PopInt()); }

void TVxSystemObject::MsgGetBackgroundColor() { PushInt(Host().BackgroundColor()); }

void TVxSystemObject::MsgSetViewColor() { Host().SetViewColor(PopInt()); }

void TVxSystemObject::MsgGetPreviousScene() { PushInt(previousScene_); }

void TVxSystemObject::MsgSetFuseTransition() { fuseNextTransition_ = PopBool(); }

void TVxSystemObject::MsgProcessMessages() { plat::ProcessMessages(); }

void TVxSystemObject::MsgBeginBackgroundUpdate() {
  Host().BeginBackgroundUpdate();
  ++gScriptBrackets;
}

void TVxSystemObject::MsgEndBackgroundUpdate() {
  Host().EndBackgroundUpdate();
  --gScriptBrackets;
}

void TVxSystemObject::MsgGetScriptUpdateDepth() { PushInt(gScriptBrackets); }

plat::TransitionEffect& TVxSystemObject::OwnEffect() {
  if (!ownEffect_)
    ownEffect_ = Host().NewTransitionEffect(plat::TransitionKind::Fuse, plat::kFuseDurationMs);
  return *ownEffect_;
}

void TVxSystemObject::MsgBeginTransition() { OwnEffect().Prepare(); }

void TVxSystemObject::MsgEndTransition() {
  const int32_t duration = PopInt();
  plat::TransitionEffect& effect = OwnEffect();
  effect.SetDuration(duration);
  effect.Execute();
}

void TVxSystemObject::MsgSetTitle() { Host().SetTitle(PopString()); }

void TVxSystemObject::MsgSetKeyHandler() { keyRoutine_ = PopInt(); }

void TVxSystemObject::MsgLockInput() { LockInput(); }

void TVxSystemObject::MsgUnlockInput() { UnlockInput(); }

void TVxSystemObject::MsgGetAppTitle() { PushString(Host().ApplicationTitle()); }

void TVxSystemObject::MsgGetCurrentScene() { PushInt(currentScene_); }

void TVxSystemObject::MsgCallProc() {
  const int32_t value = PopInt();
  CallScriptProc(PopInt(), value);
}

void TVxSystemObject::MsgPostNotify() {
  const int32_t zero = PopInt();
  const int32_t routine = PopInt();
  ka::Assert(zero == 0, kScriptObjectsUnit);
  Host().PostCallNotify(Handle(), routine);
}

void TVxSystemObject::MsgSetDevKeyHandler() { developerKeyRoutine_ = PopInt(); }

// Object creation.

void TVxSystemObject::CreateObjectMessage(int32_t classIndex) {
  PushInt(Manager().CreateObject(classIndex));
}

void TVxSystemObject::MsgCreateSprite() { CreateObjectMessage(TVxSpriteObject::kClassIndex); }

void TVxSystemObject::MsgCreateEdit() { CreateObjectMessage(TVxEditObject::kClassIndex); }

void TVxSystemObject::MsgCreateGapfill() { CreateObjectMessage(TVxGapfillObject::kClassIndex); }

void TVxSystemObject::MsgCreateDictor() { CreateObjectMessage(TVxDictorObject::kClassIndex); }

void TVxSystemObject::MsgCreateTimer() { CreateObjectMessage(TVxTimerObject::kClassIndex); }

void TVxSystemObject::MsgCreateMediaPlayer() {
  CreateObjectMessage(TVxMediaPlayerObject::kClassIndex);
}

void TVxSystemObject::MsgCreateStdMediaPlayer() {
  CreateObjectMessage(TVxStdMediaPlayerObject::kClassIndex);
}

void TVxSystemObject::MsgCreateMediaButtons() {
  CreateObjectMessage(TVxMediaButtonsObject::kClassIndex);
}

void TVxSystemObject::MsgCreateIEMediaPlayer() {
  CreateObjectMessage(TVxIEMediaPlayerObject::kClassIndex);
}

void TVxSystemObject::MsgCreateHtmlViewer() {
  CreateObjectMessage(TVxHtmlViewerObject::kClassIndex);
}

void TVxSystemObject::MsgCreateGlossaryWindow() {
  CreateObjectMessage(TVxGlossaryWindowObject::kClassIndex);
}

void TVxSystemObject::MsgCreateCommentWindow() {
  CreateObjectMessage(TVxCommentWindowObject::kClassIndex);
}

void TVxSystemObject::MsgCreateMemo() { CreateObjectMessage(TVxMemoObject::kClassIndex); }

void TVxSystemObject::MsgCreateStringList() {
  CreateObjectMessage(TVxStringListObject::kClassIndex);
}

void TVxSystemObject::MsgCreateUserListComboBox() {
  CreateObjectMessage(TVxUserListComboBoxObject::kClassIndex);
}

void TVxSystemObject::MsgCreateScriptProcessor() {
  CreateObjectMessage(TVxScriptProcessorObject::kClassIndex);
}

void TVxSystemObject::MsgCreateVars() { CreateObjectMessage(TVxVarsObject::kClassIndex); }

void TVxSystemObject::MsgCreateCrossword() { CreateObjectMessage(TVxCrosswordObject::kClassIndex); }

void TVxSystemObject::MsgCreateMatrix() { CreateObjectMessage(TVxMatrixObject::kClassIndex); }

void TVxSystemObject::MsgCreateZu1TestManager() {
  CreateObjectMessage(TVxZu1TestManagerObject::kClassIndex);
}

void TVxSystemObject::MsgCreateAudioRecorder() {
  CreateObjectMessage(TVxAudioRecorderObject::kClassIndex);
}

void TVxSystemObject::MsgCreatePicture() { CreateObjectMessage(TVxPictureObject::kClassIndex); }

void TVxSystemObject::MsgCreatePerson() { CreateObjectMessage(TVxPersonObject::kClassIndex); }

// The messages without effect still take their value off the stack and put it back, so a course
// program that sends one without a value gets the stack error.

void TVxSystemObject::MsgIdentity19() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity25() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity43() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity72() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity88() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity89() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity90() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity91() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity92() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity93() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity99() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity100() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity102() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity103() { PushInt(PopInt()); }
void TVxSystemObject::MsgIdentity() { PushInt(PopInt()); }

void TVxSystemObject::MsgDiscardTwo() {
  PopInt();
  PopInt();
}

}  // namespace vx
