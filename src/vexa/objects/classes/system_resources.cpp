// The System object's services that are no scene mechanics: stored resources and their
// listings, clip audio, the developer display, the session log, system options and information,
// and the installation of missing course parts.

#include <algorithm>
#include <cstdio>

#include "ka/audio_player.h"
#include "ka/debug.h"
#include "ka/file_utils.h"
#include "ka/internal_check.h"
#include "ka/message_log.h"
#include "ka/sprite_debug.h"
#include "ka/text_utils.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/screen_cursor.h"
#include "platform/keys/send_keys.h"
#include "platform/picture/bitmap_picture.h"
#include "platform/text/locale_numbers.h"
#include "vexa/core/debug_log.h"
#include "vexa/core/execute_file_spec.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/media/spell_text.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/classes/system_resources.h"
#include "vexa/objects/classes/system_strings.h"
#include "vexa/objects/error_beep/error_beep.h"
#include "vexa/objects/include_loader/include_loader.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/logger.h"
#include "vexa/res/registry_read.h"
#include "vexa/res/res_manager.h"
#include "vexa/res/scene_states.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// The hourglass over the screen while something plays to its end, and the cursor before it
// back afterwards.
class ScreenHourglass final : public TVxHourglass {
 public:
  void Show() override {
    saved_ = plat::ScreenCursor();
    plat::SetScreenCursor(plat::CursorShape::HourGlass);
  }
  void Restore() override { plat::SetScreenCursor(saved_); }

 private:
  plat::CursorShape saved_ = plat::CursorShape::Default;
};

// A clip played to its end: the hourglass, the scene's input dropped meanwhile, then the messages
// that came in processed while the background still refuses them. The cursor is the default
// arrow afterwards, whatever it was before.
bool PlayToEnd(TVxSystemToView& host, const std::string& file) {
  plat::SetScreenCursor(plat::CursorShape::HourGlass);
  host.SetBackgroundEnabled(false);
  struct Restore {
    TVxSystemToView& host;
    ~Restore() {
      host.SetBackgroundEnabled(true);
      plat::SetScreenCursor(plat::CursorShape::Default);
    }
  } restore{host};
  const bool played = ka::AudioPlayer().Play(file, true);
  plat::ProcessMessages();
  return played;
}

}  // namespace

std::string AudioFailureText(std::string_view name) {
  return "Audio \"" + std::string(name) + "\" (\"" + plat::ChangeFileExt(name, ".ogg") +
         "\" or \"" + plat::ChangeFileExt(name, ".wav") + "\")";
}

std::string UnknownSysOptionText(std::string_view name) {
  return "Unknown sysOption \"" + std::string(name) + "\".";
}

std::string GroupDigits(int64_t value) {
  const uint64_t magnitude =
      value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), 1, '.');
  return value < 0 ? "-" + digits : digits;
}

std::string StatisticsText(const TVxSceneStatistics& statistics, char decimalSeparator) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%0.3f", statistics.transitionTimeMs / 1000.0);
  std::string time(seconds);
  for (char& c : time) {
    if (c == '.') c = decimalSeparator;
  }
  std::string text;
  text += "currentSceneImageLoadCount=" + std::to_string(statistics.imageLoadCount) + "\r\n";
  text += "currentSceneImageLoadBytes=" + GroupDigits(statistics.imageLoadBytes) + "\r\n";
  text += "prefetchItemsWaitingCount=" + std::to_string(statistics.prefetchWaitingCount) + " " +
          statistics.prefetchWaitingList + "\r\n";
  text += "prefetchItemsWaitingBytes=" + GroupDigits(statistics.prefetchWaitingBytes) + "\r\n";
  text += "prefetchHitCount=" + std::to_string(statistics.prefetchHitCount) + "\r\n";
  text += "transitionTime=" + time + " seconds\r\n";
  text += "\r\n";
  text += "oggaudioDllRevision=" + std::to_string(statistics.oggRevision) + "\r\n";
  return text;
}

void TVxSystemObject::StopAllMedia() {
  ka::AudioPlayer().StopAll();
  // Stopping a player may run its notification routine, which may create or destroy objects.
  std::vector<TVxHandle> handles;
  for (int i = 0; i < Manager().Count(); ++i) {
    if (dynamic_cast<TVxMediaObject*>(&Manager().GetObject(i)))
      handles.push_back(Manager().GetObject(i).Handle());
  }
  for (TVxHandle handle : handles) {
    if (auto* media = dynamic_cast<TVxMediaObject*>(Manager().Find(handle))) media->StopMedia();
  }
}

void TVxSystemObject::PlayAudioResource(std::string_view name) {
  StopAllMedia();
  const bool wait = !name.empty() && name.front() == '!';
  const std::string clip(wait ? name.substr(1) : name);
  bool isOgg = false;
  PlayFoundAudio(clip, ResManager().FindAudioFile(clip, isOgg), wait);
}

void TVxSystemObject::PlayAudioFile(std::string_view path, bool wait) {
  StopAllMedia();
  const std::string extension = ka::LowerExt(path);
  std::string file;
  if ((extension == ".wav" || extension == ".ogg") && plat::FileExists(path))
    file = plat::ResolveExisting(path).value_or("");
  PlayFoundAudio(path, file, wait);
}

void TVxSystemObject::PlayFoundAudio(std::string_view name, const std::string& file, bool wait) {
  bool played = false;
  if (!file.empty()) played = wait ? PlayToEnd(Host(), file) : ka::AudioPlayer().Play(file, false);
  if (played) return;
  std::string text = AudioFailureText(name);
  text += file.empty() ? kAudioNotFoundText : kAudioNotPlayableText;
  ReportAudioFailure(text, wait);
}

void TVxSystemObject::MsgPlayAudioFile() {
  const bool wait = PopBool();
  PlayAudioFile(PopString(), wait);
}

void TVxSystemObject::ReportAudioFailure(const std::string& text, bool wait) {
  Host().AddOverlayMessage(ka::kLogAudioFailure, text);
  TryWriteDebugLog(text);
  if (!ka::IsDeveloperMode() || !ErrorBeepEnabled()) return;
  const std::string beep = ErrorBeepFile();
  if (beep.empty()) return;
  if (wait) {
    PlayToEnd(Host(), beep);
  } else {
    ka::AudioPlayer().Play(beep, false);
  }
}

void TVxSystemObject::MsgLoadBackgroundImage() {
  const std::string name = PopString();
  plat::Bitmap bitmap;
  plat::BitmapPicture picture(bitmap);
  ResManager().LoadImageResource(picture, name);
  Host().SetBackgroundBitmap(bitmap);
}

void TVxSystemObject::MsgSpell() {
  const std::string text = PopString();
  ScreenHourglass hourglass;
  SpellText(text, hourglass);
}

TVxStringListObject& TVxSystemObject::NewStringList() {
  auto* list =
      dynamic_cast<TVxStringListObject*>(&Manager().NewObject(TVxStringListObject::kClassIndex));
  ka::InternalCheck(list != nullptr, "TVxSystemObject: class 19 is not the string list");
  return *list;
}

void TVxSystemObject::MsgLoadTextWithIncludes() {
  const std::string name = PopString();
  TVxStringListObject& list = NewStringList();
  const TVxHandle handle = list.Handle();
  try {
    list.SetTexts(LoadTextWithIncludes(ResManager(), name));
  } catch (...) {
    Manager().SendMsg(handle, kMsgDestroy);
    throw;
  }
  PushInt(handle);
}

void TVxSystemObject::MsgGetResourceList() {
  TVxStringListObject& list = NewStringList();
  const TVxHandle handle = list.Handle();
  try {
    list.SetTexts(ResManager().ListResources());
  } catch (...) {
    Manager().SendMsg(handle, kMsgDestroy);
    throw;
  }
  PushInt(handle);
}

void TVxSystemObject::MsgSendKeys() {
  const bool wait = PopBool();
  plat::SendKeys(PopString(), wait);
}

void TVxSystemObject::MsgShellExecute() { ExecuteFileSpec(PopString(), GetMediaDir()); }

void TVxSystemObject::MsgAddOverlayMsg() {
  const std::string text = PopString();
  Host().AddOverlayMessage(PopInt(), text);
}

void TVxSystemObject::MsgLogMsg() {
  const std::string details = PopString();
  const std::string event = PopString();
  if (!Host().LoggingEnabled()) return;
  TVxLogger& logger = Logger();
  logger.LogEvent(SessionLogFileName(*user_), event, details);
  std::string line = logger.LastLine();
  std::replace(line.begin(), line.end(), '\t', '/');
  Host().AddOverlayMessage(ka::kLogSessionLine, TrimBlanks(line));
}

void TVxSystemObject::EndSession() {
  TVxLogger& logger = Logger();
  if (Host().LoggingEnabled() && logger.SessionOpen())
    logger.LogEvent(SessionLogFileName(*user_), kSceneEvent, "");
}

void TVxSystemObject::MsgSetSysOption() {
  const std::string value = PopString();
  const std::string name = PopString();
  if (name == kDrawDebugCenterPointsOption) {
    ka::SetDrawDebugCenterPoints(ka::TextToBool(value));
  } else if (name == kErrorSoundEnabledOption) {
    SetErrorBeepEnabled(ka::TextToBool(value));
  } else {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, UnknownSysOptionText(name));
  }
}

void TVxSystemObject::MsgGetRegData() {
  const std::string fallback = PopString();
  const std::string item = PopString();
  PushString(ReadRegistryString(PopString(), item, fallback));
}

void TVxSystemObject::MsgCycleSceneState() { PushInt(CycleSceneState(PopString())); }

void TVxSystemObject::MsgSetSpriteInitialFont() {
  plat::Font font;
  font.color = PopInt();
  const bool italic = PopBool();
  const bool bold = PopBool();
  font.style = static_cast<plat::FontStyles>((bold ? plat::kFontBold : 0) |
                                             (italic ? plat::kFontItalic : 0));
  font.size = PopInt();
  font.name = PopString();
  SceneInitialProps().SetFont(font);
}

void TVxSystemObject::MsgToggleTraceWindow() {
  if (PopInt() == 1) Host().ToggleTraceWindow();
}

void TVxSystemObject::MsgGetSysInfo() { PushString(SystemInfo(PopInt())); }

std::string TVxSystemObject::SystemInfo(int32_t n) const {
  switch (n) {
    case 0: return std::string(kEngineLevelText);
    case 1: return std::string(kVersionText);
    case 2: return std::to_string(Manager().Count());
    case 3: {
      int sprites = 0;
      for (int i = 0; i < Manager().Count(); ++i)
        sprites += Manager().GetObject(i).ClassIndex() == protocol::Sprite::kClass;
      return std::to_string(sprites);
    }
    case 4: return std::to_string(Host().SceneWidth());
    case 5: return std::to_string(Host().SceneHeight());
    case 6: {
      TVxResManager& resources = ResManager();
      TVxSceneStatistics statistics;
      statistics.imageLoadCount = resources.ImageCount();
      statistics.imageLoadBytes = resources.ImageBytes();
      statistics.prefetchWaitingCount = resources.PrefetchCount();
      statistics.prefetchWaitingList = resources.PrefetchListText();
      statistics.prefetchWaitingBytes = resources.PrefetchBytes();
      statistics.prefetchHitCount = resources.PrefetchHits();
      statistics.transitionTimeMs = transitionTime_;
      statistics.oggRevision = ka::OggGetRevision();
      return StatisticsText(statistics, plat::LocaleDecimalSeparator());
    }
    default: return {};
  }
}

void TVxSystemObject::MsgPlayAudio() { PlayAudioResource(PopString()); }

void TVxSystemObject::MsgConfirmationDlg() {
  PushBool(plat::CurrentDialogs().AskYesNo(plat::BoxKind::Confirmation, PopString()));
}

void TVxSystemObject::MsgMsgBox() {
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Information, PopString());
}

void TVxSystemObject::MsgDebugMsg() { Host().AddOverlayMessage(ka::kLogDebugMessage, PopString()); }

void TVxSystemObject::MsgResExists() { PushBool(ResManager().ResourceExists(PopString())); }

void TVxSystemObject::MsgWait() { plat::Sleep(static_cast<uint32_t>(std::max(0, PopInt()))); }

void TVxSystemObject::MsgCreateTempFile() { PushString(ka::CreateTempFile(PopString())); }

void TVxSystemObject::MsgDeleteFile() { PushBool(plat::RemoveFile(PopString())); }

void TVxSystemObject::MsgStopMedia() { StopAllMedia(); }

void TVxSystemObject::MsgIsDeveloperMode() { PushBool(ka::IsDebugOverlayOn()); }

void TVxSystemObject::MsgGetResLocation() { PushString(ResManager().GetFileName(PopString())); }

void TVxSystemObject::MsgPrefetchRes() { ResManager().PrefetchResource(PopString()); }

void TVxSystemObject::MsgIsArchiveKindMounted() {
  PushBool(ResManager().HasPartWithExt(PopString()));
}

void TVxSystemObject::MsgFileExists() { PushBool(plat::FileExists(PopString())); }

// The archive set is rebuilt whatever the installation came to, also when it raised: parts
// unpacked before a failure are found as well.
void TVxSystemObject::MsgInstallExtFromWeb() {
  const std::string manual = PopString();
  const std::string secondary = PopString();
  const std::string primary = PopString();
  TVxSystemToView& host = Host();
  try {
    host.InstallMissingPart(host.ProductName(), primary, secondary, manual);
  } catch (...) {
    ResManager().ReloadArchives();
    throw;
  }
  ResManager().ReloadArchives();
}

}  // namespace vx
