#pragma once

// Class 5: the player on the multimedia-device back end, with a preview of the first frame.
// Opening and seeking wait for the device, then let every pending window message through, so
// that events can run inside them.

#include <cstdint>

#include "vexa/objects/classes/player_object.h"

namespace vx {

class TVxStdMediaPlayerObject : public TVxPlayerObject {
 public:
  static constexpr int32_t kClassIndex = protocol::StdMediaPlayer::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  TVxCustomMediaPlayer* NewPlayer(ka::TBackground& background) override;

 private:
  void MsgOpen();
  void MsgSeek();
  void MsgPreview();
};

}  // namespace vx
