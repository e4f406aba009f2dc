#include "vexa/core/debug_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ka/base/exception.h"
#include "ka/debug.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

// The path is put in lower case, single digits are padded, and the 999 milliseconds are cut off,
// not rounded up: the seconds stay 03.
TEST(DebugLogEntry, IsThreeLinesWithTheProgramsPathTimeAndSize) {
  EXPECT_EQ(FormatDebugLogEntry("Lock file \"x\" still exists.", {2004, 12, 17, 9, 5, 3, 999},
                                "/Opt/Kolt.IMG/KOLT", {2004, 9, 14, 10, 0, 0, 0}, 123456),
            "--------------------\r\n"
            "! 2004-12-17 09:05:03 ***** /opt/kolt.img/kolt (2004-09-14, 10:00:00, 123456)\r\n"
            "! 2004-12-17 09:05:03 Lock file \"x\" still exists.\r\n");
}

class DebugLog : public ::testing::Test {
 protected:
  // Developer mode outlives the fixture object, so it is reset here, which also happens when an
  // assertion ends a test early.
  ~DebugLog() override { ka::SetDeveloperModeForTesting(false); }
  std::string LogPath() const { return state_ / "vexa/vexa.log"; }

  ScratchDirectory state_;
  // Declared after state_ because its initialiser needs that directory's path.
  ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

TEST_F(DebugLog, LiesInTheProgramsStateDirectory) {
  EXPECT_EQ(DebugLogPath(), LogPath());
}

TEST_F(DebugLog, OutsideDeveloperModeNothingIsWritten) {
  ka::SetDeveloperModeForTesting(false);
  WriteDebugLog("message");
  EXPECT_FALSE(fs::exists(LogPath()));
}

TEST_F(DebugLog, InDeveloperModeEntriesAreAppended) {
  ka::SetDeveloperModeForTesting(true);
  WriteDebugLog("first");
  WriteDebugLog("second");
  std::string log = ReadWholeFile(LogPath());
  std::string program = plat::AnsiLowerCase(plat::ExecutablePath());
  // The size is read through the path as returned; the lower-case form in the log need not name a
  // file where case matters.
  std::string size = std::to_string(plat::FileSize(plat::ExecutablePath()));
  // rfind with position 0 matches only at the very start of the log.
  EXPECT_EQ(log.rfind("--------------------\r\n! ", 0), 0u);
  EXPECT_NE(log.find(" ***** " + program + " ("), std::string::npos);
  EXPECT_NE(log.find(", " + size + ")\r\n"), std::string::npos);
  size_t first = log.find(" first\r\n");
  size_t second = log.find(" second\r\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  // Searching from the first message onward finds the separator line of the second entry.
  EXPECT_NE(log.find("--------------------", first), std::string::npos);
}

TEST_F(DebugLog, FailureIsRaisedOrReportedBySafeWrite) {
  ka::SetDeveloperModeForTesting(true);
  // A regular file stands where the state directory should be, so the log's directory cannot be
  // created below it.
  std::string blocker = state_.Write("not-a-directory");
  ScopedEnvironment stateHome("XDG_STATE_HOME", blocker);
  EXPECT_THROW(WriteDebugLog("lost"), ka::Exception);
  EXPECT_FALSE(TryWriteDebugLog("lost"));
}

TEST_F(DebugLog, ViewerMessagesGoToStderrAndTheLog) {
  ka::SetDeveloperModeForTesting(true);
  ::testing::internal::CaptureStderr();
  SendToDebugViewer("name='Anna'");
  // The same message ends in a bare line feed on stderr but in CR LF in the log.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "name='Anna'\n");
  EXPECT_NE(ReadWholeFile(LogPath()).find(" name='Anna'\r\n"), std::string::npos);
}

TEST_F(DebugLog, QuietFailuresGoToStderrAlwaysAndToTheLogInDeveloperMode) {
  ka::SetDeveloperModeForTesting(false);
  ::testing::internal::CaptureStderr();
  ReportQuietFailure("Lost \xE9");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Lost \xC3\xA9\n");
  EXPECT_FALSE(fs::exists(LogPath()));
  ka::SetDeveloperModeForTesting(true);
  ::testing::internal::CaptureStderr();
  ReportQuietFailure("Found");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Found\n");
  EXPECT_NE(ReadWholeFile(LogPath()).find(" Found\r\n"), std::string::npos);
}

TEST_F(DebugLog, QuietFailureWithoutALogStillReachesStderr) {
  ka::SetDeveloperModeForTesting(true);
  std::string blocker = state_.Write("not-a-directory");
  ScopedEnvironment stateHome("XDG_STATE_HOME", blocker);
  ::testing::internal::CaptureStderr();
  ReportQuietFailure("kept");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kept\n");
}

}  // namespace
}  // namespace vx
