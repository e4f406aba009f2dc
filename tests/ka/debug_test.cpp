/*
 * Covers two settings held for the whole process: developer mode, and the debug overlay, which
 * works only in that mode. The matching rule is checked on plain strings first, and the decision
 * is then made from the environment and an ini file. SetDeveloperModeForTesting forces an answer
 * or, given nullopt, discards the one kept, so that the next IsDeveloperMode call decides afresh.
 * Tests that touch the mode leave it forced to false.
 */
#include "ka/debug.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ini/ini_file.h"
#include "support/scoped_environment.h"

namespace ka {
namespace {

using vexa_test::ScopedEnvironment;

struct RuleCase {
  const char* name;
  const char* code;
  const char* workgroup;
  const char* lockCode;
  const char* lockWord;
  bool on;
};

class DeveloperModeRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DeveloperModeRule, MatchesTheCodeOrTheWorkgroup) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(DeveloperModeApplies(c.code, c.workgroup, c.lockCode, c.lockWord), c.on);
}

// The code is compared with lockCode and the workgroup with lockWord, both without regard to case,
// and one matching pair is enough. Two empty strings do not count as a match, as NothingSet shows.
INSTANTIATE_TEST_SUITE_P(
    Table, DeveloperModeRule,
    ::testing::Values(RuleCase{"NothingSet", "", "", "", "", false},
                      RuleCase{"CodeMatches", "Open Sesame", "", "open sesame", "", true},
                      RuleCase{"CodeDiffers", "guess", "", "open sesame", "", false},
                      RuleCase{"WorkgroupMatches", "", "studio", "", "STUDIO", true},
                      RuleCase{"WorkgroupDiffers", "", "office", "", "studio", false},
                      RuleCase{"EmptyCodeNeverMatches", "", "", "", "studio", false},
                      RuleCase{"EmptyLockCodeNeverMatches", "x", "office", "", "studio", false},
                      RuleCase{"EmptyLockWordNeverMatches", "", "", "secret", "", false},
                      RuleCase{"EitherIsEnough", "wrong", "studio", "secret", "studio", true}),
    [](const auto& info) { return std::string(info.param.name); });

class DebugOverlay : public ::testing::Test {
 protected:
  ~DebugOverlay() override { SetDeveloperModeForTesting(false); }
};

TEST_F(DebugOverlay, PhasesFollowTheSwitchOnCount) {
  SetDeveloperModeForTesting(true);
  EXPECT_EQ(DebugOverlayPhase(), 0);
  SetDebugOverlay(true);
  EXPECT_EQ(DebugOverlayPhase(), 1);
  SetDebugOverlay(true);  // already on: no new switch-on
  EXPECT_EQ(DebugOverlayPhase(), 1);
  SetDebugOverlay(false);
  EXPECT_EQ(DebugOverlayPhase(), 0);
  SetDebugOverlay(true);
  // The phase is 1 after the first switch-on and 2 after the second, with 0 whenever the overlay
  // is off.
  EXPECT_EQ(DebugOverlayPhase(), 2);
  EXPECT_EQ(DebugOverlaySwitchOnCount(), 2);
  EXPECT_TRUE(IsDebugOverlayOn());
}

TEST_F(DebugOverlay, StaysOffOutsideDeveloperMode) {
  SetDeveloperModeForTesting(false);
  // Outside developer mode the request is dropped without an error.
  SetDebugOverlay(true);
  EXPECT_FALSE(IsDebugOverlayOn());
  EXPECT_EQ(DebugOverlayPhase(), 0);
}

TEST_F(DebugOverlay, StartFollowsNumLockInDeveloperModeOnly) {
  SetDeveloperModeForTesting(true);
  StartDebugOverlay(true);
  EXPECT_TRUE(IsDebugOverlayOn());
  EXPECT_EQ(DebugOverlayPhase(), 1);

  // After this call and the next, the count of 1 left by the first start must be gone.
  SetDeveloperModeForTesting(true);
  StartDebugOverlay(false);
  EXPECT_FALSE(IsDebugOverlayOn());
  EXPECT_EQ(DebugOverlaySwitchOnCount(), 0);

  SetDeveloperModeForTesting(false);
  StartDebugOverlay(true);
  EXPECT_EQ(DebugOverlaySwitchOnCount(), 0);
}

// The only test that reads the ini file beside the test program, which it writes itself.
TEST(DeveloperModeDecision, ComparesTheEnvironmentWithTheIniSetting) {
  std::string ini = plat::ProgramIniPath();
  std::filesystem::remove(ini);  // left by an interrupted run
  plat::WriteProfileString(ini, plat::kProgramIniSection, kDeveloperLockCodeKey, "Open Sesame");
  {
    ScopedEnvironment code("VEXA_DEVELOPER_CODE", "open sesame");
    SetDeveloperModeForTesting(std::nullopt);
    EXPECT_TRUE(IsDeveloperMode());
    // The variable changes after the decision has been made, so only an answer read again would
    // turn to false.
    ScopedEnvironment changed("VEXA_DEVELOPER_CODE", "guess");
    EXPECT_TRUE(IsDeveloperMode());  // decided once, kept
  }
  {
    ScopedEnvironment code("VEXA_DEVELOPER_CODE", "guess");
    // Without this reset the true kept from the block above would be returned.
    SetDeveloperModeForTesting(std::nullopt);
    EXPECT_FALSE(IsDeveloperMode());
  }
  {
    ScopedEnvironment code("VEXA_DEVELOPER_CODE", std::nullopt);
    SetDeveloperModeForTesting(std::nullopt);
    EXPECT_FALSE(IsDeveloperMode());
  }
  // With the ini file gone, neither side has a code to compare.
  std::filesystem::remove(ini);
  {
    ScopedEnvironment code("VEXA_DEVELOPER_CODE", "");
    SetDeveloperModeForTesting(std::nullopt);
    EXPECT_FALSE(IsDeveloperMode());
  }
  // Forces an answer so that later tests don't depend on the environment or on the decision made
  // here.
  SetDeveloperModeForTesting(false);
}

}  // namespace
}  // namespace ka
