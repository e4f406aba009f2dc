#pragma once

// Class 7: the player on the media-player-control back end. It has no preview: message 15 is
// one that no class handles.

#include <cstdint>

#include "vexa/objects/classes/player_object.h"

namespace vx {

class TVxIEMediaPlayerObject : public TVxPlayerObject {
 public:
  static constexpr int32_t kClassIndex = protocol::IEMediaPlayer::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  TVxCustomMediaPlayer* NewPlayer(ka::TBackground& background) override;
};

}  // namespace vx
