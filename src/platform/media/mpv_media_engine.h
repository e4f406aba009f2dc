#pragma once

// The media engine on libmpv. It is started at the first Open, which needs the QApplication and
// the C numeric locale (libmpv refuses to start under another); an engine that cannot start
// fails every Open with kMediaEngineUnavailableText.
//
// libmpv opens the one local file named and nothing it references or finds beside it: no
// configuration, scripts, hooks, network protocols, playlists or references, subtitle, audio
// or cover files of the same name, or remembered positions.

#include <memory>
#include <string>

#include "platform/media/media_engine.h"

namespace plat {

// audioOutput: libmpv's audio output ("null" in tests), or "" for the system's, which falls back
// to no sound when there is no device.
std::unique_ptr<MediaEngine> NewMpvMediaEngine(std::string audioOutput = "");

}  // namespace plat
