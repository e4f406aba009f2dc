#pragma once

// The Orvasi player. Its settings lie under one of two registry bases, the old maker's or the
// new one's, depending on which of them installed it.

#include <memory>
#include <string>
#include <string_view>

#include "vexa/dialogs/lab_player_controller.h"
#include "vexa/dialogs/lab_player_settings.h"

namespace vx {

inline constexpr std::string_view kOrvasiRegistrationKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ORVASI.EXE";
inline constexpr std::string_view kOrvasiOldRegistryBase =
    "Software\\Welkaro Educational\\Orvasi\\";
inline constexpr std::string_view kOrvasiNewRegistryBase =
    "Software\\Orvasi Learning Solutions\\Orvasi\\";
inline constexpr std::string_view kOrvasiUsageSubkey = "Orvasi Usage";
inline constexpr std::string_view kOrvasiWindowTitle = "Orvasi";
inline constexpr std::string_view kOrvasiPlaySwitch = "/PLAY";
inline constexpr std::string_view kOrvasiNotInstalledText = "Orvasi.exe not found.";

class TVxOrvasiSettings final : public TVxLabPlayerSettings {
 public:
  TVxOrvasiSettings() : TVxLabPlayerSettings(kOrvasiUsageSubkey) {}
};

class TVxOrvasiController final : public TVxLabPlayerController {
 public:
  TVxOrvasiController();

 private:
  // The old base when the player lies in the old maker's folder or the new maker has not set it
  // up, and the old one has; otherwise the new base.
  std::string DecideRegistryBase() const override;
  std::unique_ptr<TVxLabPlayerSettings> NewSettings() const override;
};

}  // namespace vx
