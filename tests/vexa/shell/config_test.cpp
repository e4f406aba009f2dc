/*
 * Builds TVxConfig from configuration lines and reads the results back through its getters. Keys
 * without a line keep their defaults, while a bad value already throws in the constructor, so a
 * constructed object holds only accepted scene sizes. Depending on the fault, the error is a range
 * error, a failed assertion after a message box, or a conversion error.
 */
#include "vexa/shell/config.h"

#include <gtest/gtest.h>

#include "ka/assertion.h"
#include "ka/text_utils.h"
#include "support/recording_dialogs.h"

namespace vx {
namespace {

TEST(Config, DefaultsWithoutLines) {
  const TVxConfig config({});
  EXPECT_EQ(config.UserMode(), "S");
  EXPECT_FALSE(config.UsesSharedUsersDirectory());
  EXPECT_FALSE(config.Logging());
  EXPECT_EQ(config.ProductName(), "");
  EXPECT_TRUE(config.RequireMediaDir());
  EXPECT_EQ(config.SceneWidth(), 640);
  EXPECT_EQ(config.SceneHeight(), 480);
  for (int number = 1; number <= kInstallerTextCount; ++number) {
    // Text numbers start at 1 and the array of defaults at 0, hence the minus one.
    EXPECT_EQ(config.InstallerText(number), kInstallerTextDefaults[number - 1]) << number;
  }
}

TEST(Config, ReadsEveryEngineKey) {
  const TVxConfig config({"setLicenseType N", "setLogging true", "setProductName \"Kolt Deutsch\"",
                          "setRequireMediaDir false", "setSceneHeight 600", "setSceneWidth 800",
                          "addScene intro.sce"});
  EXPECT_EQ(config.UserMode(), "N");
  EXPECT_TRUE(config.UsesSharedUsersDirectory());
  EXPECT_TRUE(config.Logging());
  EXPECT_EQ(config.ProductName(), "Kolt Deutsch");
  EXPECT_FALSE(config.RequireMediaDir());
  EXPECT_EQ(config.SceneWidth(), 800);
  EXPECT_EQ(config.SceneHeight(), 600);
}

// The mode is compared as a whole and by case, so neither "n" nor "NN" counts as N.
TEST(Config, OnlyTheExactModeNSharesTheUsersDirectory) {
  EXPECT_FALSE(TVxConfig({"setLicenseType n"}).UsesSharedUsersDirectory());
  EXPECT_FALSE(TVxConfig({"setLicenseType NN"}).UsesSharedUsersDirectory());
}

TEST(Config, InstallerTextLinesReplaceTheirTextOnly) {
  // The keys carry two digits, so setText01_5 does not set text 5, and setText01_26 disturbs
  // nothing. The doubled backslash stands for a backslash and an n in the file; the getter returns
  // both characters and makes no line break of them.
  const TVxConfig config({"setText01_05 \"Auto|Manual\"", "setText01_25 \"Fehlgeschlagen.\\nBitte neu starten.\"",
                          "setText01_26 ignored", "setText01_5 ignored"});
  EXPECT_EQ(config.InstallerText(5), "Auto|Manual");
  EXPECT_EQ(config.InstallerText(25), "Fehlgeschlagen.\\nBitte neu starten.");
  EXPECT_EQ(config.InstallerText(4), kInstallerTextDefaults[3]);
}

TEST(Config, InstallerTextKeysHaveTwoDigits) {
  EXPECT_EQ(InstallerTextKey(1), "setText01_01");
  EXPECT_EQ(InstallerTextKey(25), "setText01_25");
}

TEST(Config, InstallerDefaultsKeepTheirEscapesAndPlaceHolders) {
  // Index 16 is text 17. Escapes and placeholders are still raw in the defaults.
  EXPECT_EQ(kInstallerTextDefaults[16],
            "Download from %s location \"%s\" failed.\\n\\nStatus Code = %d\\nReason = %s");
  EXPECT_EQ(kInstallerTextDefaults[8], "Downloading (%d%% complete)...");
  EXPECT_EQ(kInstallerTextDefaults[24], "Installation failed.");
}

struct SceneSizeCase {
  const char* name;
  const char* line;
  const char* key;
  int32_t value;
};

class SceneSizesOutOfRange : public ::testing::TestWithParam<SceneSizeCase> {};

// Construction itself has to throw; reaching the line after it is a failure, and an exception of
// another type is not caught here and fails the test as well.
TEST_P(SceneSizesOutOfRange, AreAClearStartupError) {
  try {
    TVxConfig config({GetParam().line});
    ADD_FAILURE() << "accepted";
  } catch (const EVxConfigError& error) {
    EXPECT_EQ(error.Message(), SceneSizeOutOfRangeText(GetParam().key, GetParam().value));
  }
}

// 8193 is one past the upper limit. 2147483647 still fits the 32-bit integer, so it gets through
// the number conversion and is stopped by the range check.
INSTANTIATE_TEST_SUITE_P(Lines, SceneSizesOutOfRange,
                         ::testing::Values(SceneSizeCase{"ZeroWidth", "setSceneWidth 0", "setSceneWidth", 0},
                                           SceneSizeCase{"NegativeHeight", "setSceneHeight -480", "setSceneHeight", -480},
                                           SceneSizeCase{"HugeWidth", "setSceneWidth 8193", "setSceneWidth", 8193},
                                           SceneSizeCase{"HugeHeight", "setSceneHeight 2147483647", "setSceneHeight",
                                                         2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Config, SceneSizesAtTheLimitsAreTaken) {
  const TVxConfig smallest({"setSceneWidth 1", "setSceneHeight 1"});
  EXPECT_EQ(smallest.SceneWidth(), 1);
  const TVxConfig largest({"setSceneWidth 8192", "setSceneHeight 8192"});
  EXPECT_EQ(largest.SceneHeight(), 8192);
}

TEST(Config, OutOfRangeTextNamesKeyValueAndRange) {
  EXPECT_EQ(SceneSizeOutOfRangeText("setSceneWidth", 0),
            "Error in vexa.cfg: setSceneWidth 0 is outside the range 1 to 8192.");
}

TEST(Config, MalformedLineEndsTheReading) {
  plat::RecordingDialogs boxes;
  plat::ScopedDialogs scoped(boxes);
  EXPECT_THROW(TVxConfig({"setSceneWidth 800", "setText01_03 two words"}), ka::EAssertionFailure);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Error in vexa.cfg line #2: Only one parameter allowed.");
}

TEST(Config, BadLoggingValueIsTheBooleanError) {
  EXPECT_THROW(TVxConfig({"setLogging yes"}), ka::EConvertError);
}

}  // namespace
}  // namespace vx
