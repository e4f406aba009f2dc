/*
 * Logs learners in and out on scratch directories and checks the traces this leaves: the lock
 * file, the data file and the status variable. A TVxUser takes its lock when it is constructed and
 * gives it back when destroyed, so the scopes in these tests decide who holds a learner at each
 * moment. Refused logins are checked for what they leave behind as well as for their exception. A
 * second process plays the other program instance.
 */
#include "vexa/res/user.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ka/debug.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "support/child_process.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/vxr1_bytes.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/user_data_file.h"
#include "vexa/res/users_directory.h"

namespace vx {
namespace {

using vexa_test::ChildProcess;
using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
using vexa_test::Vxr1Bytes;
namespace fs = std::filesystem;

// The status lives in the application variables, outside any user object, so it shows the effect
// of the latest successful construction: "1" for a user with files, "0" for one in memory.
std::string Status() { return GetAppVars().GetStr(kPersistentRegistryStatusVar, "unset"); }

class User : public ::testing::Test {
 protected:
  ScratchDirectory users_;
};

TEST_F(User, WithFilesHoldsTheLockAndLoadsTheStore) {
  auto user = std::make_unique<TVxUser>(users_.Path(), "Anna");
  EXPECT_TRUE(user->HasFiles());
  EXPECT_EQ(user->GetBasePath(), users_ / "Anna");
  // The lock name is in lower case although the learner was given as "Anna"; the data file keeps
  // the given spelling.
  EXPECT_TRUE(fs::exists(users_ / "anna.lck"));
  EXPECT_EQ(user->Store().FileName(), users_ / "Anna.vxr");
  EXPECT_EQ(Status(), "1");
  user.reset();
  EXPECT_FALSE(fs::exists(users_ / "anna.lck"));
}

TEST_F(User, VariablesPersistAcrossRuns) {
  {
    // The inner scope must end before the second login, because a learner still held would be
    // refused.
    TVxUser user(users_.Path(), "Anna");
    user.Store().SetStr("lesson", "3");
  }
  TVxUser again(users_.Path(), "Anna");
  EXPECT_EQ(again.Store().GetStr("lesson", ""), "3");
}

TEST_F(User, FilesAreFoundWithoutRegardToCase) {
  // Writes the data file by hand under a lower-case name, so the login for "Anna" has to match an
  // existing file rather than choose its own spelling.
  users_.Write("anna.vxr", Vxr1Bytes().Magic().Int(1).Record("lesson", "S", "7").Bytes());
  TVxUser user(users_.Path(), "Anna");
  EXPECT_EQ(user.GetBasePath(), users_ / "anna");
  EXPECT_EQ(user.Store().GetStr("lesson", ""), "7");
  // After a change the directory must still list a single learner.
  user.Store().SetStr("lesson", "8");
  EXPECT_EQ(ListUsers(users_.Path()), (std::vector<std::string>{"Anna"}));
}

TEST_F(User, SecondLockOfTheSameLearnerInTheProcessIsRefused) {
  TVxUser first(users_.Path(), "Anna");
  EXPECT_THROW(TVxUser(users_.Path(), "Anna"), plat::EFCreateError);
  // Both spellings lead to the same lower-case lock name, so a change of case does not get round
  // the lock.
  EXPECT_THROW(TVxUser(users_.Path(), "ANNA"), plat::EFCreateError);
  EXPECT_TRUE(fs::exists(users_ / "anna.lck"));  // the refused login took nothing away
}

TEST_F(User, LoginAgainAfterLogoutSucceeds) {
  { TVxUser first(users_.Path(), "Anna"); }
  EXPECT_NO_THROW(TVxUser(users_.Path(), "anna"));
}

TEST_F(User, LockLeftByACrashDoesNotPreventTheLogin) {
  // The file exists but no process holds it. The login must therefore depend on more than the
  // file's presence.
  users_.Write("anna.lck", "stale");
  EXPECT_NO_THROW(TVxUser(users_.Path(), "Anna"));
}

TEST_F(User, AnotherInstanceHoldingTheLearnerMakesTheLoginFailUntilItLogsOut) {
  std::string directory = users_.Path();
  // The child reports only once its user exists and then keeps it alive until told to go on. Its
  // return destroys the user before the process ends.
  ChildProcess other([&](ChildProcess& self) {
    TVxUser held(directory, "Anna");
    self.SignalParent();
    self.WaitForParent();
    return 0;
  });
  // Without this wait the parent could try its login before the child holds the lock.
  ASSERT_TRUE(other.WaitForChild());
  EXPECT_THROW(TVxUser(directory, "Anna"), plat::EFCreateError);
  other.SignalChild();
  // Waiting for the exit, not just sending the signal, makes sure that the learner has been
  // released before the last login.
  ASSERT_EQ(other.Wait(), 0);
  EXPECT_NO_THROW(TVxUser(directory, "Anna"));
}

TEST_F(User, DamagedDataFileFailsReleasesTheLockAndKeepsFileAndStatus) {
  // Bob stays logged in throughout, which gives the status a known value that Anna's failed login
  // must not change.
  TVxUser current(users_.Path(), "Bob");
  ASSERT_EQ(Status(), "1");
  std::string damaged = Vxr1Bytes().Magic("XXXX").Int(0).Bytes();
  users_.Write("Anna.vxr", damaged);
  try {
    TVxUser user(users_.Path(), "Anna");
    ADD_FAILURE() << "created";
  } catch (const EVxReg& error) {
    EXPECT_EQ(error.Message(), kCorruptUserDataText);
  }
  EXPECT_FALSE(fs::exists(users_ / "anna.lck"));
  // Comparing the bytes shows that the failed login did not replace the unreadable file with an
  // empty store.
  EXPECT_EQ(ReadWholeFile(users_ / "Anna.vxr"), damaged);
  EXPECT_EQ(Status(), "1");
}

TEST_F(User, FailedLoginKeepsTheStatusOfAMemoryUser) {
  // Three users are alive at once. The last one constructed has no files and sets the status to
  // "0"; the refused login that follows must leave it there.
  TVxUser memory("", "");
  ASSERT_EQ(Status(), "0");
  TVxUser held(users_.Path(), "Anna");
  TVxUser stillCurrent("", "");
  EXPECT_THROW(TVxUser(users_.Path(), "Anna"), plat::EFCreateError);
  EXPECT_EQ(Status(), "0");
}

TEST_F(User, WithoutDirectoryAndNameKeepsVariablesInMemory) {
  std::string previous = plat::CurrentDirectory();
  // With an empty directory and name, a stray file would have a relative path and land in the
  // current directory. Moving that to the scratch directory makes such a file visible to the
  // emptiness check.
  ASSERT_TRUE(plat::SetCurrentDirectory(users_.Path()));
  {
    TVxUser user("", "");
    EXPECT_FALSE(user.HasFiles());
    EXPECT_EQ(Status(), "0");
    user.Store().SetStr("k", "v");
    EXPECT_EQ(user.Store().GetStr("k", ""), "v");
  }
  plat::SetCurrentDirectory(previous);
  EXPECT_TRUE(fs::is_empty(users_.Path()));
}

class UserUnsafeName : public User, public ::testing::WithParamInterface<const char*> {};

TEST_P(UserUnsafeName, IsRefusedWithoutTouchingTheDisk) {
  EXPECT_THROW(TVxUser(users_.Path(), GetParam()), plat::EFCreateError);
  EXPECT_THROW(CreateLoginUser(GetParam()), plat::EFCreateError);
  EXPECT_TRUE(fs::is_empty(users_.Path()));
  // For "../x" a lock would land beside the scratch directory, where the emptiness check above
  // cannot see it.
  EXPECT_FALSE(fs::exists(fs::path(users_.Path()).parent_path() / "x.lck"));
}

// The empty name belongs here because a directory is given with it; only the pair of empty
// directory and empty name in the earlier tests means a user in memory.
INSTANTIATE_TEST_SUITE_P(Table, UserUnsafeName,
                         ::testing::Values("../x", "sub/x", "sub\\x", "..", "c:x", "x*", "x?",
                                           "x|y", "x\"y", "<x>", "x\x01", "x\ny", ""));

TEST(LoginUser, NameWithADotIsRefused) {
  EXPECT_THROW(CreateLoginUser("j.doe"), plat::EFCreateError);
}

class AutomaticUser : public ::testing::Test {
 protected:
  ScratchDirectory data_;
  // Must stay below data_, since members are initialised in the order of declaration and this one
  // uses its path.
  ScopedEnvironment dataHome_{"XDG_DATA_HOME", data_.Path()};
};

TEST_F(AutomaticUser, LivesInTheProgramsDataDirectory) {
  // Rebuilds the expected name from the running test program: a file called Tests.exe would give
  // "tests", and so the learner "tavrimex_tests".
  std::string program =
      plat::AnsiLowerCase(plat::ChangeFileExt(plat::ExtractFileName(plat::ExecutablePath()), ""));
  auto user = CreateAutomaticUser(false);
  EXPECT_TRUE(user->HasFiles());
  EXPECT_EQ(user->Directory(), data_ / "vexa");
  EXPECT_EQ(user->Name(), "tavrimex_" + program);
  EXPECT_TRUE(fs::exists(data_ / ("vexa/tavrimex_" + program + ".lck")));
  EXPECT_EQ(Status(), "1");
}

TEST_F(AutomaticUser, InLoginModeKeepsVariablesInMemory) {
  auto user = CreateAutomaticUser(true);
  EXPECT_FALSE(user->HasFiles());
  EXPECT_EQ(Status(), "0");
}

TEST_F(AutomaticUser, FallsBackToMemoryWhenItsFilesCannotBeUsed) {
  auto first = CreateAutomaticUser(false);
  auto second = CreateAutomaticUser(false);  // the first holds the lock
  EXPECT_TRUE(first->HasFiles());
  EXPECT_FALSE(second->HasFiles());
}

TEST(AppVars, WindowsDirectoryIsTheProgramsDataDirectory) {
  EXPECT_EQ(GetAppVars().GetStr(kWindowsDirVar, ""), plat::ProgramDataDirectory());
}

}  // namespace
}  // namespace vx
