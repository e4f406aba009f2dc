#include "vexa/dialogs/lab_player_settings.h"

#include <string>

#include "ka/base/exception.h"
#include "platform/registry/registry.h"

namespace vx {
namespace {

struct SettingPlace {
  std::string_view valueName;
  bool inUsageSubkey;  // else under "Window Position"
};

// In the order of TVxLabPlayerSetting, which is the order of the reads and writes.
constexpr std::array<SettingPlace, kLabPlayerSettingCount> kPlaces{{
    {"Alwaysontop", true},
    {"Window Size", true},
    {"VideoWindowX", false},
    {"VideoWindowY", false},
    {"SmallWindowX", false},
    {"SmallWindowY", false},
}};

size_t Index(TVxLabPlayerSetting setting) { return static_cast<size_t>(setting); }

TVxLabPlayerSetting SettingAt(size_t index) { return static_cast<TVxLabPlayerSetting>(index); }

}  // namespace

std::optional<int32_t> TVxLabPlayerSettings::Value(TVxLabPlayerSetting setting) const {
  return values_[Index(setting)];
}

void TVxLabPlayerSettings::SetValue(TVxLabPlayerSetting setting, std::optional<int32_t> value) {
  values_[Index(setting)] = value;
}

std::string TVxLabPlayerSettings::Key(std::string_view base, TVxLabPlayerSetting setting) const {
  return std::string(base) +
         std::string(kPlaces[Index(setting)].inUsageSubkey ? usageSubkey_ : kWindowPositionSubkey);
}

std::optional<int32_t> TVxLabPlayerSettings::ReadDword(std::string_view base,
                                                       TVxLabPlayerSetting setting) const {
  const std::optional<uint32_t> dword = plat::SystemRegistry().ReadDword(
      plat::RegistryRoot::CurrentUser, Key(base, setting), kPlaces[Index(setting)].valueName);
  if (!dword) return std::nullopt;
  return static_cast<int32_t>(*dword);
}

bool TVxLabPlayerSettings::Load(std::string_view base) {
  for (size_t i = 0; i < kLabPlayerSettingCount; ++i) {
    values_[i] = ReadDword(base, SettingAt(i));
    if (values_[i] == kAbsentSettingValue) values_[i].reset();
    if (!values_[i]) return false;
  }
  return true;
}

void TVxLabPlayerSettings::LoadEach(std::string_view base) {
  for (size_t i = 0; i < kLabPlayerSettingCount; ++i) values_[i] = ReadDword(base, SettingAt(i));
}

bool TVxLabPlayerSettings::Save(std::string_view base) const {
  plat::RegistryChanges changes;
  for (size_t i = 0; i < kLabPlayerSettingCount; ++i) {
    const std::string key = Key(base, SettingAt(i));
    if (values_[i]) {
      changes.WriteDword(plat::RegistryRoot::CurrentUser, key, kPlaces[i].valueName,
                         static_cast<uint32_t>(*values_[i]));
    } else {
      changes.DeleteValue(plat::RegistryRoot::CurrentUser, key, kPlaces[i].valueName);
    }
  }
  try {
    plat::SystemRegistry().Apply(changes);
  } catch (const ka::Exception&) {
    return false;
  }
  return true;
}

}  // namespace vx
