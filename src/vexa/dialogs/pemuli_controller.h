#pragma once

// The uPrax player of Pemuli's Tarvelo line, with its settings under one fixed registry base.

#include <memory>
#include <string>
#include <string_view>

#include "vexa/dialogs/lab_player_controller.h"
#include "vexa/dialogs/lab_player_settings.h"

namespace vx {

inline constexpr std::string_view kPemuliRegistrationKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\uPrax.exe";
inline constexpr std::string_view kPemuliRegistryBase = "Software\\Pemuli\\Tarvelo\\uPrax\\";
inline constexpr std::string_view kPemuliUsageSubkey = "Usage";
inline constexpr std::string_view kPemuliWindowTitle = "uPrax";
inline constexpr std::string_view kPemuliPlaySwitch = "/play";
inline constexpr std::string_view kPemuliNotInstalledText = "uPrax.exe not found.";

class TVxPemuliSettings final : public TVxLabPlayerSettings {
 public:
  TVxPemuliSettings() : TVxLabPlayerSettings(kPemuliUsageSubkey) {}
};

class TVxPemuliController final : public TVxLabPlayerController {
 public:
  TVxPemuliController();

 private:
  std::string DecideRegistryBase() const override;
  std::unique_ptr<TVxLabPlayerSettings> NewSettings() const override;
};

}  // namespace vx
