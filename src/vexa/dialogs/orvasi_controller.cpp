#include "vexa/dialogs/orvasi_controller.h"

#include <algorithm>
#include <optional>

#include "platform/registry/registry.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

constexpr TVxLabPlayerConstants kOrvasi{
    kOrvasiRegistrationKey,
    kOrvasiWindowTitle,
    kOrvasiPlaySwitch,
    kOrvasiNotInstalledText,
};

// Executable paths compared as the installers wrote them, with "\" between folders; a path of
// this system has "/" there.
bool LiesInTheOldMakersFolder(std::string_view executable) {
  std::string path = plat::AnsiUpperCase(executable);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path.find("\\WELKARO EDUCATIONAL\\") != std::string::npos &&
         path.find("\\ORVASI LEARNING SOLUTIONS\\") == std::string::npos;
}

bool IsSetUp(std::string_view base) {
  const std::optional<std::string> type = plat::SystemRegistry().ReadString(
      plat::RegistryRoot::LocalMachine, std::string(base) + "Setup", "Type");
  return type && !type->empty();
}

}  // namespace

TVxOrvasiController::TVxOrvasiController() : TVxLabPlayerController(kOrvasi) {}

std::string TVxOrvasiController::DecideRegistryBase() const {
  const bool old =
      (LiesInTheOldMakersFolder(ExecutablePath()) || !IsSetUp(kOrvasiNewRegistryBase)) &&
      IsSetUp(kOrvasiOldRegistryBase);
  return std::string(old ? kOrvasiOldRegistryBase : kOrvasiNewRegistryBase);
}

std::unique_ptr<TVxLabPlayerSettings> TVxOrvasiController::NewSettings() const {
  return std::make_unique<TVxOrvasiSettings>();
}

}  // namespace vx
