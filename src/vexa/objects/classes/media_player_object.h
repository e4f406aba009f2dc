#pragma once

// Class 4, a player that the built-in program never makes: making it ends the program as its
// normal end does, after a line in the debug log that says why.

#include <cstdint>
#include <string_view>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

inline constexpr std::string_view kMediaPlayerObjectEndText =
    "A media player of class 4 was created: the program ends.";

class TVxMediaPlayerObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::MediaPlayer::kClass;

 protected:
  void OnCreate() override;
};

}  // namespace vx
