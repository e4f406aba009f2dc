#include "vexa/objects/classes/ie_media_player_object.h"

#include "vexa/media/ie_media_player.h"

namespace vx {

TVxCustomMediaPlayer* TVxIEMediaPlayerObject::NewPlayer(ka::TBackground& background) {
  return new TVxIEMediaPlayer(&background);
}

void TVxIEMediaPlayerObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_IE_MEDIA_PLAYER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
