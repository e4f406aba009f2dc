#pragma once

// The media engine on libmpv. It is started at the first Open, which needs the QApplication and
// the C numeric locale (libmpv refuses to start under another); an engine that cannot start
// fails every Open with kMediaEngineUnavailableText.
//
// libmpv opens the one local file named and nothing it references or finds beside it: no
// configuration, scripts, hooks, network protocols, playlists or references, subtitle, audio
// or cover files of the same name, or remembered positions.

#include <memory>

#include "platform/media/media_engine.h"

namespace plat {

enum class MpvAudio {
  System,  // the system's output, or none when there is no device
  Silent,  // none, and media play as fast as they decode (tests)
};

std::unique_ptr<MediaEngine> NewMpvMediaEngine(MpvAudio audio = MpvAudio::System);

}  // namespace plat
