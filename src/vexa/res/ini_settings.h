#pragma once

// The settings of the ini file beside the executable (section "Settings"): the users and media
// directories, the installation locations and any key the scene scripts read as ini variables.
// Values are read through the profile-string rules (platform/ini/ini_file.h) as the original
// program's 1,024-byte buffer saw them. Relative directories are made absolute against the
// executable's directory when read, so a later change of the current directory does not move
// them.

#include <optional>
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kUsersDirKey = "UsersDir";
inline constexpr std::string_view kMediaDirKey = "MediaDir";
inline constexpr std::string_view kAutoInstallPrimaryLocationKey = "AutoInstallPrimaryLocation";
inline constexpr std::string_view kAutoInstallSecondaryLocationKey = "AutoInstallSecondaryLocation";
inline constexpr std::string_view kManualInstallLocationKey = "ManualInstallLocation";
inline constexpr std::string_view kDefaultUsersDirName = "users";
inline constexpr std::string_view kDefaultMediaDirName = "media";

// Values of this many bytes or more are cut to one byte less.
inline constexpr size_t kIniValueBufferSize = 1024;

// The value of a key (the default when the file or key is missing), cut to the buffer, without
// one trailing backslash. An empty ini path reads nothing and gives the default.
std::string ReadIniString(std::string_view section, std::string_view key,
                          std::string_view defaultValue, std::string_view iniPath);

class TVxIniSettings {
 public:
  // The settings of one ini file; relative directories and the defaults lie in
  // programDirectory.
  TVxIniSettings(std::string iniPath, std::string programDirectory);

  const std::string& IniPath() const { return iniPath_; }
  // The directory of the executable (the program directory), without a final separator.
  const std::string& ProgramDirectory() const { return programDirectory_; }

  // Any key: one trailing backslash removed, then trimmed; empty when absent.
  std::string GetIniSetting(std::string_view key) const;

  // "UsersDir", read at every call; default: the folder "users" beside the executable.
  std::string GetUsersDir() const;
  bool UsersDirExists() const;

  // "MediaDir", read at the first call and kept for the rest of the run; default: the folder
  // "media" beside the executable. One trailing backslash and then one trailing separator
  // are removed.
  std::string GetMediaDir() const;

  std::string GetAutoInstallPrimaryLocation() const;
  std::string GetAutoInstallSecondaryLocation() const;
  std::string GetManualInstallLocation() const;

  // The path of the file of that name in the media directory (found without regard to case),
  // or empty when there is none. Names that would leave the directory (absolute, with a drive,
  // with a ".." component) are never found.
  std::string FindMediaFile(std::string_view name) const;

 private:
  std::string MakeAbsolute(std::string_view directory) const;

  std::string iniPath_;
  std::string programDirectory_;
  mutable std::optional<std::string> mediaDir_;
};

// The settings beside the executable, for the whole process.
TVxIniSettings& IniSettings();

// Tests only: IniSettings gives these settings instead (nullptr: the process's again). The
// caller keeps ownership.
void SetIniSettingsForTesting(TVxIniSettings* settings);

// The same as IniSettings()'s methods.
std::string GetIniSetting(std::string_view key);
std::string GetUsersDir();
bool UsersDirExists();
std::string GetMediaDir();
std::string GetAutoInstallPrimaryLocation();
std::string GetAutoInstallSecondaryLocation();
std::string GetManualInstallLocation();
std::string FindMediaFile(std::string_view name);

}  // namespace vx
