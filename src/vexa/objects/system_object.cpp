#include "vexa/objects/system_object.h"

#include "vexa/objects/script_processor_object.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "ka/assertion.h"
#include "ka/debug.h"
#include "ka/file_utils.h"
#include "ka/message_log.h"
#include "ka/number_text.h"
#include "ka/text_utils.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/screen_cursor.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/input_lock.h"
#include "vexa/objects/shift_state.h"
#include "vexa/objects/sprite_object.h"
#include "vexa/objects/string_list_object.h"
#include "vexa/objects/system_strings.h"
#include "vexa/objects/user_list_combo_box_object.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// Set as the last but one step of OnCreate and cleared in OnDestroy, so it does not outlive the
// object it points to.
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
      TVxSystemHost* host = CurrentSystemHost();
      // Closes only what was opened since the run began: with 1 open at entry and 3 now, two are
      // closed. The count goes down even without a host or when closing raises, so the loop ends
      // and the count is back at its entry value.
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
  explicit TransitionCleanup(TVxSystemHost& host) : host_(host) {}
  TransitionCleanup(const TransitionCleanup&) = delete;
  TransitionCleanup& operator=(const TransitionCleanup&) = delete;
  // Undoes only what PerformTransition has marked as held, so an error before the bracket opens
  // does not close one. The flags must therefore follow each acquire and release closely.
  ~TransitionCleanup() {
    if (!active_) return;
    if (bracketOpen_) {
      try {
        // An exception that left a destructor would end the process, so this one is swallowed and
        // the cursor and input steps below still run.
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
  TVxSystemHost& host_;
  // Stays true until Done, so leaving the transition by an exception at any step before that
  // triggers the cleanup.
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
  // Wraps a tick method so that it runs under RunGuarded, since a timer call has no script run
  // around it to take an error. The method pointer is captured by value because the lambda's
  // argument is gone by the time the timer fires.
  auto guardedTick = [this](void (TVxSystemObject::*tick)()) {
    return [this, tick] { RunGuarded(Manager().Processor(), [&] { (this->*tick)(); }); };
  };
  slideTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SlideTick));
  slideTimer_->SetInterval(kAnimationIntervalMs);
  hitTimer_ = plat::NewTimer(guardedTick(&TVxSystemObject::SliderTick));
  hitTimer_->SetInterval(kAnimationIntervalMs);
  const TVxSystemHost* host = CurrentSystemHost();
  // Without a host the automatic user is created as if users do not log in. The user exists before
  // the object is published, so code that finds it through CurrentSystemObject can call
  // CurrentUser.
  user_ = CreateAutomaticUser(host != nullptr && host->UsersLogIn());
  gCurrent = this;
  PublishSystemHub(this);
}

void TVxSystemObject::OnDestroy() {
  // The published pointers go first, so nothing finds this object through them while its parts are
  // released. Each is cleared only if it still names this object, which leaves a successor's
  // registration alone.
  if (CurrentSystemHub() == this) PublishSystemHub(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
  user_.reset();
  hitAnimation_.reset();
  hitTimer_.reset();
  snapTargets_.reset();
  slideTimer_.reset();
  ownEffect_.reset();
}

TVxSystemHost& TVxSystemObject::Host() const {
  TVxSystemHost* host = CurrentSystemHost();
  // The host is looked up anew on each call and not kept, so a changed host is picked up; a
  // missing one fails here and not at the dereference.
  ka::Assert(host != nullptr, kScriptObjectsUnit);
  return *host;
}

void TVxSystemObject::RunSceneRoutine(int32_t routine, int32_t phase) {
  // The phase is the routine's one argument and must be on the stack before the routine starts.
  PushInt(phase);
  RunProc(routine);
}

// The order is the contract: lock the input, silence media and animations, prepare the effect,
// then leave, clear and build inside one update bracket, show the result, unlock, and run the
// started phase. Routine 0 is valid and gives an empty black scene with no build or started phase.
int32_t TVxSystemObject::PerformTransition(int32_t routine) {
  TVxObjectInUse inUse(*this);
  gSceneStarted = true;
  gErrorBeep = true;
  const uint32_t start = plat::TickCount();
  TVxSystemHost& host = Host();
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
  // The request is taken and cleared before any scene routine runs. It therefore serves one
  // transition, and a flag set by the leave or build routine counts for the next one.
  const bool fuse = fuseNextTransition_;
  fuseNextTransition_ = false;
  cleanup.effect = fuse ? host.NewTransitionEffect(plat::TransitionKind::Fuse, plat::kFuseDurationMs)
                        : host.NewTransitionEffect(plat::TransitionKind::FlickerFree, 0);
  cleanup.effect->Prepare();

  host.BeginBackgroundUpdate();
  cleanup.BracketOpen(true);
  // Scene 0 means none yet, as at the first transition. The leave phase comes before the objects
  // are destroyed, so the routine can still use them.
  if (currentScene_ != 0) RunSceneRoutine(currentScene_, kPhaseLeave);
  Manager().DestroySceneObjects();
  TVxResManager& resources = ResManager();
  // SystemInfo reports these counters as those of the current scene, so they restart before the
  // build phase loads its images.
  resources.SetImageCount(0);
  resources.SetImageBytes(0);
  host.SetBackgroundColor(plat::kBlack);
  host.SetBackgroundBitmap(plat::Bitmap());
  // The old scene's key routines must not get keys meant for the new one. They are cleared before
  // the build phase, which may install its own.
  developerKeyRoutine_ = 0;
  keyRoutine_ = 0;
  resources.ClearPrefetch();
  // Changes between leave and build: the leave routine still sees itself as the current scene,
  // while the build routine sees the new one as current and the old one as previous. After a
  // failed build the new scene remains current.
  previousScene_ = currentScene_;
  currentScene_ = routine;
  // Sprite defaults such as the font set through MsgSetSpriteInitialFont end with the scene that
  // set them, and the build phase starts from fresh ones.
  SceneInitialProps().Reset();
  if (routine != 0) RunSceneRoutine(routine, kPhaseBuild);
  // Cleared before the call, so that if closing raises, the cleanup does not close the same
  // bracket a second time.
  cleanup.BracketOpen(false);
  host.EndBackgroundUpdate();

  // Runs after the bracket is closed, when the new scene is built, and with the input still
  // locked.
  cleanup.effect->Execute();
  UnlockInput();
  cleanup.InputLocked(false);
  // The started phase runs with the input already unlocked, but the hourglass stays until the
  // routine returns. If it raises, the cleanup still frees the effect and restores the cursor.
  if (routine != 0) RunSceneRoutine(routine, kPhaseStarted);
  cleanup.effect.reset();
  plat::SetScreenCursor(cleanup.SavedCursor());
  cleanup.Done();
  // Unsigned subtraction stays right when the 32-bit tick counter wraps: a start of 4294967290 and
  // an end of 10 give 16 ms. The time includes the started phase, and a failed transition leaves
  // the previous value.
  transitionTime_ = plat::TickCount() - start;
  return static_cast<int32_t>(transitionTime_);
}

void TVxSystemObject::CallScriptProc(int32_t routine, int32_t value) {
  TVxObjectInUse inUse(*this);
  PushInt(value);
  RunProc(routine);
}

void TVxSystemObject::HandleKey(int32_t key, const plat::ShiftState& shift) {
  // With the developer display on, F1 to F12 go to the developer routine alone. If none is set the
  // key is dropped and does not fall back to the scene's key routine.
  const bool developerKey = ka::IsDebugOverlayOn() && key >= kVirtualKeyF1 && key <= kVirtualKeyF12;
  const int32_t routine = developerKey ? developerKeyRoutine_ : keyRoutine_;
  if (routine == 0) return;
  TVxObjectInUse inUse(*this);
  // A key routine takes three arguments, pushed in this order: 0, the low 16 bits of the key code
  // and the shift state.
  PushInt(0);
  PushInt(key & 0xFFFF);
  PushInt(ShiftStateToInt(shift));
  RunProc(routine);
}

void TVxSystemObject::StartSlide(TVxHandle sprite, ka::TPoint point) {
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(sprite));
  // A handle that is gone or names an object that cannot move is ignored, and a slide already
  // running goes on.
  if (movable == nullptr) return;
  const ka::TPoint topLeft = movable->TopLeft();
  const ka::TPoint centre = movable->CenterPoint();
  // Turns the wanted centre into a top left corner by keeping the object's own offset: top left
  // 100, centre 120 and point 200 give 180. The sum is made in 64 bits so that large coordinates
  // do not overflow.
  const double targetX = static_cast<double>(int64_t{point.X} + topLeft.X - centre.X);
  const double targetY = static_cast<double>(int64_t{point.Y} + topLeft.Y - centre.Y);
  slideSprite_ = sprite;
  slideSteps_ = kSlideSteps;
  slideX_ = topLeft.X;
  slideY_ = topLeft.Y;
  // The example above, from 100 to 180, gives 8 per tick. The fraction is kept, so a distance of 4
  // moves 0.4 per tick and is not rounded to nothing.
  slideDx_ = (targetX - slideX_) / kSlideSteps;
  slideDy_ = (targetY - slideY_) / kSlideSteps;
  slideTimer_->SetEnabled(true);
}

void TVxSystemObject::SlideTick() {
  // The sprite is looked up by handle at each tick, because a script may have destroyed it since
  // the last one.
  auto* movable = dynamic_cast<TVxMovableObject*>(Manager().Find(slideSprite_));
  if (movable == nullptr) {
    // The sprite went while it slid.
    slideTimer_->SetEnabled(false);
    return;
  }
  --slideSteps_;
  // The timer stops on the tick that uses up the last step, but the move below still happens;
  // without it the slide would end one step short.
  if (slideSteps_ < 1) slideTimer_->SetEnabled(false);
  // The position adds up in doubles and is rounded only for display, so rounding errors do not
  // build up over the ten ticks. The object's actual position is not read back, so a move made by
  // other code meanwhile is overridden.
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
    TVxSystemHost& host = Host();
    // The step is drawn inside an update bracket of its own. Both the normal and the failing path
    // close it, or the background would stay frozen.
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
  // The timer and the animation go before the input is unlocked, so code that runs on unlocking
  // finds no hit animation in progress and can start a new one.
  hitTimer_->SetEnabled(false);
  hitAnimation_.reset();
  UnlockInput();
}

void TVxSystemObject::StopAnimations() {
  slideTimer_->SetEnabled(false);
  // Forgetting the handle means that a late slide tick has no sprite of the old scene to move.
  slideSprite_ = 0;
  hitTimer_->SetEnabled(false);
  hitAnimation_.reset();
}

void TVxSystemObject::CreateObjectMessage(int32_t classIndex) { PushInt(Manager().CreateObject(classIndex)); }

void TVxSystemObject::HandleMessage(int32_t message) {
  using M = protocol::System;
  switch (message) {
    case M::kTransitionTo:
      Host().PostTransition(Handle(), PopInt());
      break;
    case M::kSetBackgroundColor:
      Host().SetBackgroundColor(PopInt());
      break;
    case M::kGetBackgroundColor:
      PushInt(Host().BackgroundColor());
      break;
    case M::kLoadBackgroundImage:
      MsgLoadBackgroundImage();
      break;
    case M::kPlayAudio:
      PlayAudioResource(PopString());
      break;
    case M::kCreateSprite:
      CreateObjectMessage(TVxSpriteObject::kClassIndex);
      break;
    case M::kGetRandom:
      MsgGetRandom();
      break;
    case M::kSetViewColor:
      Host().SetViewColor(PopInt());
      break;
    case M::kGetPreviousScene:
      PushInt(previousScene_);
      break;
    case M::kSetFuseTransition:
      fuseNextTransition_ = PopBool();
      break;
    case M::kConfirmationDlg:
      PushBool(plat::CurrentDialogs().AskYesNo(plat::BoxKind::Confirmation, PopString()));
      break;
    case M::kProcessMessages:
      plat::ProcessMessages();
      break;
    case M::kStrIndex:
      MsgStrIndex();
      break;
    case M::kDiscardTwo:
      PopInt();
      PopInt();
      break;
    case M::kBeginBackgroundUpdate:
      Host().BeginBackgroundUpdate();
      ++gScriptBrackets;
      break;
    case M::kEndBackgroundUpdate:
      Host().EndBackgroundUpdate();
      --gScriptBrackets;
      break;
    case M::kGroupsWithinDistance:
      MsgGroupsWithinDistance();
      break;
    case M::kMsgBox:
      plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Information, PopString());
      break;
    case M::kIntToStr:
      PushString(std::to_string(PopInt()));
      break;
    case M::kShuffleGroup:
      MsgShuffleGroup();
      break;
    case M::kDebugMsg:
      Host().AddOverlayMessage(ka::kLogDebugMessage, PopString());
      break;
    case M::kStrLen:
      PushInt(static_cast<int32_t>(PopString().size()));
      break;
    case M::kBeginTransition:
      if (!ownEffect_) ownEffect_ = Host().NewTransitionEffect(plat::TransitionKind::Fuse, plat::kFuseDurationMs);
      ownEffect_->Prepare();
      break;
    case M::kEndTransition: {
      const int32_t duration = PopInt();
      if (!ownEffect_) ownEffect_ = Host().NewTransitionEffect(plat::TransitionKind::Fuse, plat::kFuseDurationMs);
      ownEffect_->SetDuration(duration);
      ownEffect_->Execute();
      break;
    }
    case M::kStrToInt:
      PushInt(ka::StrToInt(PopString()));
      break;
    case M::kStrCopy:
      MsgStrCopy();
      break;
    case M::kStrDelete:
      MsgStrDelete();
      break;
    case M::kSlide:
      MsgSlide();
      break;
    case M::kSnapWithCollision:
      MsgSnapWithCollision();
      break;
    case M::kFindFirstSpriteByGroups:
      MsgFindFirstSpriteByGroups();
      break;
    case M::kChr:
      PushString(std::string(1, static_cast<char>(PopInt() & 0xFF)));
      break;
    case M::kGroupsOverlap:
      MsgGroupsOverlap();
      break;
    case M::kGetListItemCount:
      MsgGetListItemCount();
      break;
    case M::kGetListItem:
      MsgGetListItem();
      break;
    case M::kBestMatch:
      MsgBestMatch();
      break;
    case M::kIsMatch:
      MsgIsMatch();
      break;
    case M::kSpell:
      MsgSpell();
      break;
    case M::kSnapToNearest:
      MsgSnapToNearest();
      break;
    case M::kHit:
      MsgHit();
      break;
    case M::kSetTitle:
      Host().SetTitle(PopString());
      break;
    case M::kGetUserBool:
      MsgGetUserBool();
      break;
    case M::kSetUserBool:
      MsgSetUserBool();
      break;
    case M::kDeleteUserVars:
      MsgDeleteUserVars();
      break;
    case M::kStrReplace:
      MsgStrReplace();
      break;
    case M::kResExists:
      PushBool(ResManager().ResourceExists(PopString()));
      break;
    case M::kCreateStringList:
      CreateObjectMessage(TVxStringListObject::kClassIndex);
      break;
    case M::kGetUserVar:
      MsgGetUserVar();
      break;
    case M::kSetUserVar:
      MsgSetUserVar();
      break;
    case M::kSetKeyHandler:
      keyRoutine_ = PopInt();
      break;
    case M::kTrim:
      PushString(TrimBlanks(PopString()));
      break;
    case M::kSpritesOverlap:
      MsgSpritesOverlap();
      break;
    case M::kNormalize:
      PushString(ka::CompactLower(PopString()));
      break;
    case M::kWait:
      std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, PopInt())));
      break;
    case M::kLockInput:
      LockInput();
      break;
    case M::kUnlockInput:
      UnlockInput();
      break;
    case M::kSendKeys:
      MsgSendKeys();
      break;
    case M::kSnapToNearestLimited:
      MsgSnapToNearestLimited();
      break;
    case M::kGetAppTitle:
      PushString(Host().ApplicationTitle());
      break;
    case M::kGetCurrentScene:
      PushInt(currentScene_);
      break;
    case M::kCreateUserListComboBox:
      CreateObjectMessage(TVxUserListComboBoxObject::kClassIndex);
      break;
    case M::kLogin:
      MsgLogin();
      break;
    case M::kCallProc: {
      const int32_t value = PopInt();
      CallScriptProc(PopInt(), value);
      break;
    }
    case M::kUserExists:
      MsgUserExists();
      break;
    case M::kCreateTempFile:
      PushString(ka::CreateTempFile(PopString()));
      break;
    case M::kDeleteFile:
      PushBool(plat::RemoveFile(PopString()));
      break;
    case M::kCheckGroups:
      MsgCheckGroups();
      break;
    case M::kSetListItem:
      MsgSetListItem();
      break;
    case M::kTokenize:
      MsgTokenize();
      break;
    case M::kGetSysInfo:
      MsgGetSysInfo();
      break;
    case M::kGetTableRow:
      MsgGetTableRow();
      break;
    case M::kMulSceneVar:
      MsgMulSceneVar();
      break;
    case M::kLoadTextWithIncludes:
      MsgLoadTextWithIncludes();
      break;
    case M::kGetResourceList:
      MsgGetResourceList();
      break;
    case M::kStopMedia:
      StopAllMedia();
      break;
    // The messages without effect still take their value off the stack and put it back, so a
    // course program that sends one without a value gets the stack error.
    case M::kIdentity19:
    case M::kIdentity25:
    case M::kIdentity43:
    case M::kIdentity72:
    case M::kIdentity88:
    case M::kIdentity89:
    case M::kIdentity90:
    case M::kIdentity91:
    case M::kIdentity92:
    case M::kIdentity93:
    case M::kIdentity99:
    case M::kIdentity100:
    case M::kIdentity102:
    case M::kIdentity103:
    case M::kIdentity:
      PushInt(PopInt());
      break;
    case M::kDivSceneVar:
      MsgDivSceneVar();
      break;
    case M::kCheckGroupsMulti:
      MsgCheckGroupsMulti();
      break;
    case M::kCreateScriptProcessor:
      CreateObjectMessage(TVxScriptProcessorObject::kClassIndex);
      break;
    case M::kIsDeveloperMode:
      PushBool(ka::IsDebugOverlayOn());
      break;
    case M::kIntToHex:
      MsgIntToHex();
      break;
    case M::kShellExecute:
      MsgShellExecute();
      break;
    case M::kIsValidUserName:
      MsgIsValidUserName();
      break;
    case M::kGetFirstCorrectTarget:
      PushInt(firstCorrectTarget_);
      break;
    case M::kPostNotify: {
      const int32_t zero = PopInt();
      const int32_t routine = PopInt();
      ka::Assert(zero == 0, kScriptObjectsUnit);
      Host().PostCallNotify(Handle(), routine);
      break;
    }
    case M::kSetDevKeyHandler:
      developerKeyRoutine_ = PopInt();
      break;
    case M::kMakeRandomPermutation:
      MsgMakeRandomPermutation();
      break;
    case M::kGetResLocation:
      PushString(ResManager().GetFileName(PopString()));
      break;
    case M::kChangeFileExt:
      MsgChangeFileExt();
      break;
    case M::kPrefetchRes:
      ResManager().PrefetchResource(PopString());
      break;
    case M::kCrc32:
      PushInt(Crc32Value(PopString()));
      break;
    case M::kIsArchiveKindMounted:
      PushBool(ResManager().HasPartWithExt(PopString()));
      break;
    case M::kAddOverlayMsg:
      MsgAddOverlayMsg();
      break;
    case M::kLogMsg:
      MsgLogMsg();
      break;
    case M::kSetSysOption:
      MsgSetSysOption();
      break;
    case M::kStoreSpritePositions:
      MsgStoreSpritePositions();
      break;
    case M::kGetRegData:
      MsgGetRegData();
      break;
    case M::kFileExists:
      PushBool(plat::FileExists(PopString()));
      break;
    case M::kCycleSceneState:
      MsgCycleSceneState();
      break;
    case M::kSetSpriteInitialFont:
      MsgSetSpriteInitialFont();
      break;
    case M::kToggleTraceWindow:
      MsgToggleTraceWindow();
      break;
    case M::kGetScriptUpdateDepth:
      PushInt(gScriptBrackets);
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
