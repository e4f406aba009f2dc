/*
 * Reads settings from an ini file and turns directory values into absolute paths. Values pass
 * through ReadIniString, which cuts them and strips a backslash, before GetIniSetting trims them
 * or MakeAbsolute joins a relative directory to the program's. The media directory is kept after
 * its first read, and FindMediaFile builds on it; the other values are read again at each call.
 * The free functions at the end forward to the object that IniSettings returns, which a test can
 * replace.
 */
#include "vexa/res/ini_settings.h"

#include "vexa/res/resource_name.h"

#include "ka/text_utils.h"
#include "platform/fs/file_system.h"
#include "platform/ini/ini_file.h"

namespace vx {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolute(std::string_view path) {
  // A drive is enough to count as absolute: "D:media" is left as it is and not joined to the
  // program's directory.
  bool hasDrive = path.size() >= 2 && path[1] == ':';
  return (!path.empty() && IsSeparator(path.front())) || hasDrive;
}

}  // namespace

std::string ReadIniString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string_view iniPath) {
  std::string value = plat::ReadProfileString(iniPath, section, key, defaultValue);
  // A value of 1,024 bytes keeps 1,023. Cutting comes before stripping, so a backslash that the
  // cut leaves at the end goes as well.
  if (value.size() >= kIniValueBufferSize) value.resize(kIniValueBufferSize - 1);
  return ka::StripTrailingBackslash(value);
}

TVxIniSettings::TVxIniSettings(std::string iniPath, std::string programDirectory)
    : iniPath_(std::move(iniPath)), programDirectory_(std::move(programDirectory)) {}

std::string TVxIniSettings::MakeAbsolute(std::string_view directory) const {
  if (IsAbsolute(directory)) return std::string(directory);
  return plat::JoinPath(programDirectory_, directory);
}

std::string TVxIniSettings::GetIniSetting(std::string_view key) const {
  return std::string(ka::Trim(ReadIniString(plat::kProgramIniSection, key, "", iniPath_)));
}

std::string TVxIniSettings::GetUsersDir() const {
  std::string fallback = plat::JoinPath(programDirectory_, kDefaultUsersDirName);
  return MakeAbsolute(ReadIniString(plat::kProgramIniSection, kUsersDirKey, fallback, iniPath_));
}

bool TVxIniSettings::UsersDirExists() const { return plat::DirectoryExists(GetUsersDir()); }

std::string TVxIniSettings::GetMediaDir() const {
  // The optional, not an empty string, marks a value that has not been read yet, so an empty
  // result would be kept too.
  if (!mediaDir_) {
    std::string fallback = plat::JoinPath(programDirectory_, kDefaultMediaDirName);
    std::string value = ReadIniString(plat::kProgramIniSection, kMediaDirKey, fallback, iniPath_);
    // ReadIniString has already taken one backslash, so this removes a delimiter still left:
    // "D:\media/\" arrives as "D:\media/" and becomes "D:\media".
    if (!value.empty() && IsSeparator(value.back())) value.pop_back();
    mediaDir_ = MakeAbsolute(value);
  }
  return *mediaDir_;
}

std::string TVxIniSettings::GetAutoInstallPrimaryLocation() const {
  return GetIniSetting(kAutoInstallPrimaryLocationKey);
}

std::string TVxIniSettings::GetAutoInstallSecondaryLocation() const {
  return GetIniSetting(kAutoInstallSecondaryLocationKey);
}

std::string TVxIniSettings::GetManualInstallLocation() const {
  return GetIniSetting(kManualInstallLocationKey);
}

std::string TVxIniSettings::FindMediaFile(std::string_view name) const {
  // Refused before the join, so the disk is not asked about a name that leads out of the media
  // directory.
  if (name.empty() || !IsSafeResourceName(name)) return "";
  std::string path = plat::JoinPath(GetMediaDir(), name);
  if (!plat::FileExists(path)) return "";
  return plat::ResolveExisting(path).value_or(path);
}

namespace {

TVxIniSettings* gTestSettings = nullptr;

}  // namespace

void SetIniSettingsForTesting(TVxIniSettings* settings) { gTestSettings = settings; }

TVxIniSettings& IniSettings() {
  // Tested at each call and ahead of the static, so the process's own settings are not first built
  // while a test's are in place.
  if (gTestSettings) return *gTestSettings;
  static TVxIniSettings settings(plat::ProgramIniPath(), plat::ExecutableDirectory());
  return settings;
}

std::string GetIniSetting(std::string_view key) { return IniSettings().GetIniSetting(key); }
std::string GetUsersDir() { return IniSettings().GetUsersDir(); }
bool UsersDirExists() { return IniSettings().UsersDirExists(); }
std::string GetMediaDir() { return IniSettings().GetMediaDir(); }
std::string GetAutoInstallPrimaryLocation() {
  return IniSettings().GetAutoInstallPrimaryLocation();
}
std::string GetAutoInstallSecondaryLocation() {
  return IniSettings().GetAutoInstallSecondaryLocation();
}
std::string GetManualInstallLocation() { return IniSettings().GetManualInstallLocation(); }
std::string FindMediaFile(std::string_view name) { return IniSettings().FindMediaFile(name); }

}  // namespace vx
