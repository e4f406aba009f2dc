/*
 * Compares the build stamps of the running program and of a configured file, and tells a developer
 * when the configured one is later. The check only informs: it returns nothing, and start-up does
 * not depend on it.
 */
#include "vexa/shell/newer_build.h"

#include <optional>

#include "ka/debug.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "vexa/res/ini_settings.h"
#include "vexa/shell/build_stamp.h"

namespace vx {

std::string NewerBuildText(std::string_view buildFile) {
  return "Newer version of MORVENTIX is available.\r\n\r\n(Newer MORVENTIX is in file \"" +
         std::string(buildFile) + "\".)";
}

bool IsNewerBuildAvailable(std::string_view runningFile, std::string_view buildFile) {
  const std::optional<double> running = ReadBuildStamp(runningFile);
  const std::optional<double> newest = ReadBuildStamp(buildFile);
  // A missing stamp on either side counts as not newer, and so do equal stamps.
  return running && newest && *running < *newest;
}

void CheckNewerBuild() {
  // Outside developer mode neither the setting nor the two files are read.
  if (!ka::IsDeveloperMode()) return;
  const std::string buildFile = GetIniSetting(kDeveloperBuildFileKey);
  if (buildFile.empty() || !IsNewerBuildAvailable(plat::ExecutablePath(), buildFile)) return;
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Information, NewerBuildText(buildFile));
}

}  // namespace vx
