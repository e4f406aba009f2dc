#pragma once

// The six window settings of a lab player, as the player reads them when it starts: DWORD values
// under HKEY_CURRENT_USER, in the key made of the player's registry base followed by a subkey,
// in this order:
//
//   always on top        "Alwaysontop"   usage subkey (the player's own)
//   window size          "Window Size"   usage subkey
//   video window x       "VideoWindowX"  "Window Position"
//   video window y       "VideoWindowY"  "Window Position"
//   controller window x  "SmallWindowX"  "Window Position"
//   controller window y  "SmallWindowY"  "Window Position"
//
// Each value is present or absent. Registry errors are no errors here: a value that cannot be
// read is absent, and a save that cannot be written has failed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

enum class TVxLabPlayerSetting {
  AlwaysOnTop,
  WindowSize,
  VideoWindowX,
  VideoWindowY,
  ControllerWindowX,
  ControllerWindowY,
};
inline constexpr size_t kLabPlayerSettingCount = 6;

inline constexpr std::string_view kWindowPositionSubkey = "Window Position";
// The default of the reads: a value that reads as this counts as absent.
inline constexpr int32_t kAbsentSettingValue = 2147483647;

class TVxLabPlayerSettings {
 public:
  virtual ~TVxLabPlayerSettings() = default;

  std::optional<int32_t> Value(TVxLabPlayerSetting setting) const;
  void SetValue(TVxLabPlayerSetting setting, std::optional<int32_t> value);

  // Reads the six values in order and stops at the first absent one: true only when all six
  // were read.
  bool Load(std::string_view base);
  // Reads all six values as the registry holds them, to be put back exactly: each present with
  // its value (the largest integer too) when it is a DWORD, else absent.
  void LoadEach(std::string_view base);
  // Writes the values present and deletes those absent, all by one replace of the registry
  // file; false when that failed (the registry then holds what it held before).
  bool Save(std::string_view base) const;

 protected:
  explicit TVxLabPlayerSettings(std::string_view usageSubkey) : usageSubkey_(usageSubkey) {}

 private:
  std::string Key(std::string_view base, TVxLabPlayerSetting setting) const;
  std::optional<int32_t> ReadDword(std::string_view base, TVxLabPlayerSetting setting) const;

  std::string_view usageSubkey_;
  std::array<std::optional<int32_t>, kLabPlayerSettingCount> values_;
};

}  // namespace vx
