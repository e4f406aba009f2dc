#include "vexa/objects/classes/player_object.h"

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/objects/classes/media_buttons_object.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxPlayerObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  player_ = NewPlayer(*background);
  player_->SetNotifyHandler(
      [this](TVxCustomMediaPlayer&, MediaNotifyCode code) { PlayerNotify(code); });
  director_ = std::make_unique<TVxMediaDirector>();
  director_->SetPlayer(player_);
}

void TVxPlayerObject::OnDestroy() {
  // The director gives the strip and the player back to themselves before either goes; the
  // player then closes without a word and goes once the event it may be inside has returned.
  director_.reset();
  if (player_) player_->DestroyLater();
}

void TVxPlayerObject::StopMedia() { player_->Stop(); }

void TVxPlayerObject::PlayerNotify(MediaNotifyCode code) {
  RunGuardedEventRoutine(notifyRoutine_, {static_cast<int32_t>(code)});
}

void TVxPlayerObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  player_->SetBounds(left, top, width, height);
}

void TVxPlayerObject::MsgClose() { player_->Close(); }

void TVxPlayerObject::MsgGetLength() { PushInt(player_->GetLength()); }

void TVxPlayerObject::MsgGetFileName() { PushString(player_->GetFileName()); }

void TVxPlayerObject::MsgGetNotifyRoutine() { PushInt(notifyRoutine_); }

void TVxPlayerObject::MsgSetNotifyRoutine() { notifyRoutine_ = PopInt(); }

void TVxPlayerObject::MsgOpen() {
  player_->SetFileName(PopString());
  player_->Open();
}

void TVxPlayerObject::MsgPlay() { player_->Play(); }

void TVxPlayerObject::MsgGetPosition() { PushInt(player_->GetPosition()); }

void TVxPlayerObject::MsgSeek() { player_->Seek(PopInt()); }

void TVxPlayerObject::MsgGetState() { PushInt(static_cast<int32_t>(player_->GetState())); }

void TVxPlayerObject::MsgStop() { player_->Stop(); }

void TVxPlayerObject::MsgSetControls() {
  director_->SetControls(
      &PopObject<TVxMediaButtonsObject>(TVxMediaButtonsObject::kClassIndex).Strip());
}

void TVxPlayerObject::MsgSetVisible() { player_->setVisible(PopBool()); }

void TVxPlayerObject::MsgGetTextResName() { PushString(player_->GetTextResName()); }

}  // namespace vx
