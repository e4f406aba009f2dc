/*
 * Takes and releases lock files, then looks at the disk and the debug log. Releasing a TVxLock
 * deletes its file; trouble while doing so is written to the log and must not leave the
 * destructor. The fixture points XDG_STATE_HOME at a scratch directory of its own, which is where
 * the log appears.
 */
#include "vexa/res/lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ka/debug.h"
#include "platform/fs/file_stream.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

class Lock : public ::testing::Test {
 protected:
  Lock() { ka::SetDeveloperModeForTesting(true); }
  // The switch outlives the fixture object, so it is turned off for the tests that follow.
  ~Lock() override { ka::SetDeveloperModeForTesting(false); }
  std::string DebugLog() const { return ReadWholeFile(state_ / "vexa/vexa.log"); }

  ScratchDirectory dir_;
  ScratchDirectory state_;
  // Must be declared after state_, whose path it takes.
  ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

TEST_F(Lock, ReleaseDeletesTheFileAndWritesNoDebugLog) {
  { TVxLock lock(dir_ / "~1234.tmp"); }
  EXPECT_FALSE(fs::exists(dir_ / "~1234.tmp"));
  EXPECT_FALSE(fs::exists(state_ / "vexa/vexa.log"));
}

TEST_F(Lock, SecondLockIsTheFileSystemsCreateError) {
  TVxLock lock(dir_ / "anna.lck");
  try {
    TVxLock second(dir_ / "anna.lck");
    ADD_FAILURE() << "locked twice";
  } catch (const plat::EFCreateError& error) {
    // A search limited to position 0 is a prefix test; the system's own reason after it is left
    // open.
    EXPECT_EQ(error.Message().rfind("Cannot create file \"" + (dir_ / "anna.lck") + "\". ", 0),
              0u);
  }
}

TEST_F(Lock, FileThatCouldNotBeDeletedIsNoted) {
  std::string path = dir_ / "anna.lck";
  {
    TVxLock lock(path);
    fs::remove(path);
  }
  EXPECT_NE(DebugLog().find("Could not delete lock file \"" + path + "\".\r\n"), std::string::npos);
}

TEST_F(Lock, FileStillThereAfterTheReleaseIsNoted) {
  std::string path = dir_ / "anna.lck";
  dir_.Write("anna.lck");
  // The delete succeeds, but the path still finds this variant, hence the second message without
  // the first.
  dir_.Write("ANNA.lck");  // a case variant that the path also names
  { TVxLock lock(path); }
  EXPECT_EQ(DebugLog().find("Could not delete"), std::string::npos);
  EXPECT_NE(DebugLog().find("Lock file \"" + path + "\" still exists.\r\n"), std::string::npos);
}

TEST_F(Lock, FailingDebugLogDoesNotEscapeTheRelease) {
  // A file where the state directory should be: the debug log cannot be written.
  std::string blocker = dir_.Write("state-file");
  ScopedEnvironment stateHome("XDG_STATE_HOME", blocker);
  std::string path = dir_ / "anna.lck";
  // Held on the heap so that the release runs inside the check.
  auto lock = std::make_unique<TVxLock>(path);
  fs::remove(path);
  EXPECT_NO_THROW(lock.reset());
}

}  // namespace
}  // namespace vx
