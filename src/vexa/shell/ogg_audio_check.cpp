#include "vexa/shell/ogg_audio_check.h"

#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/oggaudio/oggaudio.h"
#include "platform/text/ansi_text.h"

namespace vx {

std::string RequiredFileNotFoundText(std::string_view path) {
  return "Required file " + plat::AnsiUpperCase(path) + " not found.";
}

std::optional<std::string> FindOggAudioProblem(std::string_view directory,
                                               const std::function<int32_t()>& revision) {
  const std::string path = plat::JoinPath(directory, kOggAudioLibraryName);
  if (!plat::FileExists(path)) return RequiredFileNotFoundText(path);
  if (revision() < kRequiredOggAudioRevision) return std::string(kWrongOggAudioVersionText);
  return std::nullopt;
}

bool CheckOggAudioDll() {
  const std::optional<std::string> problem =
      FindOggAudioProblem(plat::ExecutableDirectory(), OggGetRev);
  if (problem) plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, *problem);
  return !problem;
}

}  // namespace vx
