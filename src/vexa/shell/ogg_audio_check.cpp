#include "vexa/shell/ogg_audio_check.h"

#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/library/shared_library.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

using OggGetRevFunction = int32_t();

}  // namespace

std::string RequiredFileNotFoundText(std::string_view path) {
  return "Required file " + plat::AnsiUpperCase(path) + " not found.";
}

std::optional<std::string> FindOggAudioProblem(std::string_view directory) {
  const std::string path = plat::JoinPath(directory, kOggAudioLibraryName);
  const std::optional<std::string> found = plat::ResolveExisting(path);
  if (!found || !plat::FileExists(*found)) return RequiredFileNotFoundText(path);
  const plat::SharedLibrary library(*found);
  auto* getRevision = library.Find<OggGetRevFunction>("OggGetRev");
  if (!getRevision || getRevision() < kRequiredOggAudioRevision) return std::string(kWrongOggAudioVersionText);
  return std::nullopt;
}

bool CheckOggAudioDll() {
  const std::optional<std::string> problem = FindOggAudioProblem(plat::ExecutableDirectory());
  if (problem) plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, *problem);
  return !problem;
}

}  // namespace vx
