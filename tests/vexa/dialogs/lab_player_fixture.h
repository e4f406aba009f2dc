#pragma once

// What the tests of the lab-player controllers share: a registry file, a media directory and
// recorded boxes of their own, and the player programs registered in that registry.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ka/geometry.h"
#include "platform/registry/registry.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/lab_player_view.h"
#include "vexa/dialogs/orvasi_controller.h"
#include "vexa/dialogs/pemuli_controller.h"
#include "vexa/res/ini_settings.h"

namespace vx::test {

class FixedOriginView : public TVxLabPlayerView {
 public:
  explicit FixedOriginView(ka::TPoint origin) : origin(origin) {}
  ka::TPoint ClientOriginOnScreen() const override { return origin; }
  ka::TPoint origin;
};

// The six values of the settings in the registry, in their order, under the subkeys of the
// players' own table (the test's copy of it, not the code's).
struct SettingName {
  bool inUsageSubkey;
  const char* valueName;
};
inline constexpr SettingName kSettingNames[] = {
    {true, "Alwaysontop"},   {true, "Window Size"},   {false, "VideoWindowX"},
    {false, "VideoWindowY"}, {false, "SmallWindowX"}, {false, "SmallWindowY"},
};

using SixValues = std::array<std::optional<int32_t>, 6>;

class LabPlayerFixture {
 public:
  LabPlayerFixture() { SetIniSettingsForTesting(&ini_); }
  ~LabPlayerFixture() { SetIniSettingsForTesting(nullptr); }
  LabPlayerFixture(const LabPlayerFixture&) = delete;
  LabPlayerFixture& operator=(const LabPlayerFixture&) = delete;

  static plat::Registry& Registry() { return plat::SystemRegistry(); }

  // The player's registration: the default value of its key under HKEY_LOCAL_MACHINE.
  static void Register(std::string_view registrationKey, std::string_view executable) {
    Registry().WriteString(plat::RegistryRoot::LocalMachine, registrationKey, "", executable);
  }

  static std::string Key(std::string_view base, std::string_view usageSubkey, const SettingName& name) {
    return std::string(base) + std::string(name.inUsageSubkey ? usageSubkey : "Window Position");
  }

  // The six values as the registry holds them (absent: not there as a DWORD).
  static SixValues ReadValues(std::string_view base, std::string_view usageSubkey) {
    SixValues values;
    for (size_t i = 0; i < values.size(); ++i) {
      std::optional<uint32_t> dword = Registry().ReadDword(
          plat::RegistryRoot::CurrentUser, Key(base, usageSubkey, kSettingNames[i]), kSettingNames[i].valueName);
      if (dword) values[i] = static_cast<int32_t>(*dword);
    }
    return values;
  }

  static void WriteValues(std::string_view base, std::string_view usageSubkey, const SixValues& values) {
    plat::RegistryChanges changes;
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string key = Key(base, usageSubkey, kSettingNames[i]);
      if (values[i]) {
        changes.WriteDword(plat::RegistryRoot::CurrentUser, key, kSettingNames[i].valueName,
                           static_cast<uint32_t>(*values[i]));
      } else {
        changes.DeleteValue(plat::RegistryRoot::CurrentUser, key, kSettingNames[i].valueName);
      }
    }
    Registry().Apply(changes);
  }

  std::string AddMediaFile(std::string_view name) const { return dir_.Write("media/" + std::string(name), "clip"); }

  std::string RegistryText() const { return vexa_test::ReadWholeFile(Registry().FilePath()); }

  const vexa_test::ScratchDirectory& Dir() const { return dir_; }
  plat::RecordingDialogs& Dialogs() { return dialogs_; }

 private:
  vexa_test::ScratchDirectory dir_;
  vexa_test::ScopedEnvironment config_{"XDG_CONFIG_HOME", dir_ / "config"};
  plat::InstalledRecordingDialogs dialogs_;
  // The media directory is "media" beside the program, as nothing else is set.
  TVxIniSettings ini_{dir_ / "kolt.ini", dir_.Path()};
};

}  // namespace vx::test
