// The System object's messages of the two external lab players: install status, the course's
// placement of their windows, playing a media file and closing the player.

#include "ka/assertion.h"
#include "vexa/dialogs/lab_players.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/input_lock.h"

namespace vx {
namespace {

// The scene view as the controllers see it. The origin is asked of the host when a player is
// first started, which may be long after the positions were set, so the controllers keep this
// one adapter rather than a host that could have gone meanwhile.
class HostSceneView final : public TVxLabPlayerView {
 public:
  ka::TPoint ClientOriginOnScreen() const override {
    const TVxSystemToView* host = CurrentSystemHost();
    ka::Assert(host != nullptr, kScriptObjectsUnit);
    const ka::TRect rect = host->SceneViewScreenRect();
    return {rect.Left, rect.Top};
  }
};

const HostSceneView gHostSceneView;

}  // namespace

// The arguments were pushed in the order video left, video top, controller left, controller top.
void TVxSystemObject::SetInitialPlayerPositions(TVxLabPlayerController& controller) {
  const int32_t controllerTop = PopInt();
  const int32_t controllerLeft = PopInt();
  const int32_t videoTop = PopInt();
  const int32_t videoLeft = PopInt();
  controller.SetInitialPositions(gHostSceneView, videoLeft, videoTop, controllerLeft,
                                 controllerTop);
}

void TVxSystemObject::MsgOrvasiGetInstallStatus() { PushBool(OrvasiController().IsInstalled()); }
void TVxSystemObject::MsgOrvasiSetInitialPositions() {
  SetInitialPlayerPositions(OrvasiController());
}
void TVxSystemObject::MsgOrvasiPlay() { OrvasiController().Play(PopString()); }
void TVxSystemObject::MsgOrvasiClose() { OrvasiController().ClosePlayer(); }

void TVxSystemObject::MsgPemuliGetInstallStatus() { PushBool(PemuliController().IsInstalled()); }
void TVxSystemObject::MsgPemuliSetInitialPositions() {
  SetInitialPlayerPositions(PemuliController());
}
void TVxSystemObject::MsgPemuliPlay() { PemuliController().Play(PopString()); }
void TVxSystemObject::MsgPemuliClose() { PemuliController().ClosePlayer(); }

}  // namespace vx
