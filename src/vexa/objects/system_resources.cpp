// The System object's clip audio.

#include "vexa/objects/system_resources.h"

#include "ka/audio_player.h"
#include "ka/background.h"
#include "ka/message_log.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/screen_cursor.h"
#include "vexa/core/debug_log.h"
#include "vexa/objects/system_object.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

// A clip played to its end: the hourglass, the scene's input dropped meanwhile, then the messages
// that came in processed while the background still refuses them. The cursor is the default
// arrow afterwards, whatever it was before.
bool PlayToEnd(ka::TBackground* background, const std::string& file) {
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  if (background) background->setEnabled(false);
  struct Restore {
    ka::TBackground* background;
    ~Restore() {
      if (background) background->setEnabled(true);
      plat::SetScreenCursor(plat::CursorShape::Default);
    }
  } restore{background};
  const bool played = ka::AudioPlayer().Play(file, true);
  plat::ProcessMessages();
  return played;
}

}  // namespace

std::string AudioFailureText(std::string_view name) {
  // For "click" this gives: Audio "click" ("click.ogg" or "click.wav"). It names the two files
  // that would have served.
  return "Audio \"" + std::string(name) + "\" (\"" + plat::ChangeFileExt(name, ".ogg") + "\" or \"" +
         plat::ChangeFileExt(name, ".wav") + "\")";
}

void TVxSystemObject::StopAllMedia() { ka::AudioPlayer().StopAll(); }

void TVxSystemObject::PlayAudioResource(std::string_view name) {
  StopAllMedia();
  const bool wait = !name.empty() && name.front() == '!';
  const std::string clip(wait ? name.substr(1) : name);
  bool isOgg = false;
  const std::string file = ResManager().FindAudioFile(clip, isOgg);
  bool played = false;
  if (!file.empty()) played = wait ? PlayToEnd(Background(), file) : ka::AudioPlayer().Play(file, false);
  if (played) return;
  std::string text = AudioFailureText(clip);
  text += file.empty() ? kAudioNotFoundText : kAudioNotPlayableText;
  if (ka::TBackground* background = Background()) background->AddLogMessage(ka::kLogAudioFailure, text);
  TryWriteDebugLog(text);
}

}  // namespace vx
