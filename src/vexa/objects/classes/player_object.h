#pragma once

// What the two player classes share: a player control on the scene background, bound to a
// director that can hand it to a control strip, and the notify routine that every notification
// runs with (the player's handle, the code) after the director has shown it on the strip. The
// classes differ in their back end and in what they do after open and seek.

#include <cstdint>
#include <memory>

#include "ka/background.h"
#include "vexa/media/custom_media_player.h"
#include "vexa/media/media_director.h"
#include "vexa/media/media_widget_guard.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxPlayerObject : public TVxScriptObject, public TVxMediaObject {
 public:
  void StopMedia() override;

  TVxCustomMediaPlayer* Player() const { return player_; }
  TVxMediaDirector* Director() const { return director_.get(); }

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

  virtual TVxCustomMediaPlayer* NewPlayer(ka::TBackground& background) = 0;

  // The messages of both classes; the second class has no others.
  VX_IE_MEDIA_PLAYER_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

 private:
  void PlayerNotify(MediaNotifyCode code);

  // Freed by itself once it has returned from any notification that destroyed this object.
  TVxMediaWidgetGuard<TVxCustomMediaPlayer> player_;
  std::unique_ptr<TVxMediaDirector> director_;
  int32_t notifyRoutine_ = 0;
};

}  // namespace vx
