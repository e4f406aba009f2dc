#pragma once

// The engine's configuration, read once from the course's "vexa.cfg" (a resource, so it may lie
// in the archives or in the media directory) at its first use and never again. Keys it does not
// know are left to the built-in application, which reads the same file with its own commands.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"
#include "vexa/shell/installer_texts.h"

namespace vx {

inline constexpr std::string_view kLicenseTypeKey = "setLicenseType";
inline constexpr std::string_view kLoggingKey = "setLogging";
inline constexpr std::string_view kProductNameKey = "setProductName";
inline constexpr std::string_view kRequireMediaDirKey = "setRequireMediaDir";
inline constexpr std::string_view kSceneHeightKey = "setSceneHeight";
inline constexpr std::string_view kSceneWidthKey = "setSceneWidth";

// The user mode in which learners log in by name against a shared users directory.
inline constexpr std::string_view kSharedUsersMode = "N";

inline constexpr std::string_view kDefaultLicenseType = "S";
inline constexpr int32_t kDefaultSceneWidth = 640;
inline constexpr int32_t kDefaultSceneHeight = 480;

// Scene sizes outside this range cannot make a window and are refused.
inline constexpr int32_t kMinSceneSize = 1;
inline constexpr int32_t kMaxSceneSize = 8192;

// A scene size outside the range.
class EVxConfigError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

std::string SceneSizeOutOfRangeText(std::string_view key, int32_t value);

class TVxConfig {
 public:
  // Reads every key from the lines of "vexa.cfg" (none: every default). The errors of
  // ReadSetting travel on, and so does EVxConfigError.
  explicit TVxConfig(const std::vector<std::string>& lines);

  // "N": a shared users directory with login; anything else: one automatic user.
  const std::string& UserMode() const { return userMode_; }
  bool UsesSharedUsersDirectory() const { return userMode_ == kSharedUsersMode; }
  bool Logging() const { return logging_; }
  const std::string& ProductName() const { return productName_; }
  bool RequireMediaDir() const { return requireMediaDir_; }
  int32_t SceneWidth() const { return sceneWidth_; }
  int32_t SceneHeight() const { return sceneHeight_; }

  // Installer text 1 to 25 as stored ("\n" not yet expanded).
  const std::string& InstallerText(int number) const;

 private:
  std::string userMode_;
  bool logging_;
  std::string productName_;
  bool requireMediaDir_;
  int32_t sceneHeight_;
  int32_t sceneWidth_;
  std::array<std::string, kInstallerTextCount> installerTexts_;
};

// The lines of "vexa.cfg" when the resource manager has it, else none. The first call creates
// the resource manager and its archive set.
std::vector<std::string> LoadConfigLines();

// The process's configuration, read from LoadConfigLines at the first call. When reading fails
// the error travels on and the next call reads again.
const TVxConfig& GetConfig();

// Tests only: forgets the configuration read, so that the next GetConfig reads "vexa.cfg" again
// (tests run courses of their own one after another in one process).
void ForgetConfigForTesting();

// Tests only: GetConfig gives the configuration of these lines of "vexa.cfg" until it is
// forgotten.
void UseConfigForTesting(const std::vector<std::string>& lines);

}  // namespace vx
