#include "vexa/objects/classes/media_player_object.h"

#include "vexa/core/debug_log.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/vm/quit.h"

namespace vx {

void TVxMediaPlayerObject::OnCreate() {
  TryWriteDebugLog(kMediaPlayerObjectEndText);
  // The flag ends the running program at its next instruction, so the posted change to no scene
  // runs no more of it and only ends the player, as the course program's own end does.
  RequestQuit();
  TVxSystemToView* host = CurrentSystemHost();
  const TVxSystemObject* system = CurrentSystemObject();
  if (host && system) host->PostTransition(system->Handle(), 0);
}

}  // namespace vx
