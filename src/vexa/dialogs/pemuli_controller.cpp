#include "vexa/dialogs/pemuli_controller.h"

namespace vx {
namespace {

constexpr TVxLabPlayerConstants kPemuli{
    kPemuliRegistrationKey,
    kPemuliWindowTitle,
    kPemuliPlaySwitch,
    kPemuliNotInstalledText,
};

}  // namespace

TVxPemuliController::TVxPemuliController() : TVxLabPlayerController(kPemuli) {}

std::string TVxPemuliController::DecideRegistryBase() const {
  return std::string(kPemuliRegistryBase);
}

std::unique_ptr<TVxLabPlayerSettings> TVxPemuliController::NewSettings() const {
  return std::make_unique<TVxPemuliSettings>();
}

}  // namespace vx
