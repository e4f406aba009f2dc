#include "vexa/objects/classes/std_media_player_object.h"

#include "platform/gui/message_pump.h"
#include "vexa/media/std_media_player.h"

namespace vx {

TVxCustomMediaPlayer* TVxStdMediaPlayerObject::NewPlayer(ka::TBackground& background) {
  return new TVxStdMediaPlayer(&background);
}

void TVxStdMediaPlayerObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_STD_MEDIA_PLAYER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxStdMediaPlayerObject::MsgOpen() {
  TVxPlayerObject::MsgOpen();
  plat::ProcessMessages();
}

void TVxStdMediaPlayerObject::MsgSeek() {
  TVxPlayerObject::MsgSeek();
  plat::ProcessMessages();
}

void TVxStdMediaPlayerObject::MsgPreview() { static_cast<TVxStdMediaPlayer*>(Player())->Preview(); }

}  // namespace vx
