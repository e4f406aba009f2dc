#include "vexa/shell/config.h"

#include <memory>

#include "ka/internal_check.h"
#include "vexa/res/res_manager.h"
#include "vexa/shell/read_setting.h"

namespace vx {
namespace {

int32_t CheckedSceneSize(std::string_view key, int32_t value) {
  if (value < kMinSceneSize || value > kMaxSceneSize)
    throw EVxConfigError(SceneSizeOutOfRangeText(key, value));
  return value;
}

}  // namespace

std::string SceneSizeOutOfRangeText(std::string_view key, int32_t value) {
  return "Error in vexa.cfg: " + std::string(key) + " " + std::to_string(value) +
         " is outside the range " + std::to_string(kMinSceneSize) + " to " +
         std::to_string(kMaxSceneSize) + ".";
}

// The order of the reads is the order in which a malformed line is found.
TVxConfig::TVxConfig(const std::vector<std::string>& lines)
    : userMode_(ReadSetting(lines, kLicenseTypeKey, kDefaultLicenseType)),
      logging_(ReadBoolSetting(lines, kLoggingKey, false)),
      productName_(ReadSetting(lines, kProductNameKey, "")),
      requireMediaDir_(ReadBoolSetting(lines, kRequireMediaDirKey, true)),
      sceneHeight_(CheckedSceneSize(kSceneHeightKey,
                                    ReadIntSetting(lines, kSceneHeightKey, kDefaultSceneHeight))),
      sceneWidth_(CheckedSceneSize(kSceneWidthKey,
                                   ReadIntSetting(lines, kSceneWidthKey, kDefaultSceneWidth))) {
  for (int number = 1; number <= kInstallerTextCount; ++number) {
    installerTexts_[number - 1] =
        ReadSetting(lines, InstallerTextKey(number), kInstallerTextDefaults[number - 1]);
  }
}

const std::string& TVxConfig::InstallerText(int number) const {
  ka::InternalCheck(number >= 1 && number <= kInstallerTextCount);
  return installerTexts_[number - 1];
}

std::vector<std::string> LoadConfigLines() {
  TVxResManager& resources = ResManager();
  // A course without the file is no error: with no lines, each setting takes its default.
  if (!resources.ResourceExists(kConfigFileName)) return {};
  return resources.LoadStringsResource(kConfigFileName);
}

namespace {

std::unique_ptr<TVxConfig> gConfig;

}  // namespace

const TVxConfig& GetConfig() {
  // If loading or the constructor throws, the pointer stays empty, which is why the next call
  // tries again.
  if (!gConfig) gConfig = std::make_unique<TVxConfig>(LoadConfigLines());
  return *gConfig;
}

// References obtained from GetConfig before this call dangle afterwards.
void ForgetConfigForTesting() { gConfig.reset(); }

void UseConfigForTesting(const std::vector<std::string>& lines) {
  gConfig = std::make_unique<TVxConfig>(lines);
}

}  // namespace vx
