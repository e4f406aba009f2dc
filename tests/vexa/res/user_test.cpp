#include "vexa/res/user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <new>
#include <system_error>

#include "ka/debug.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/fs/lock_file.h"
#include "platform/text/ansi_text.h"
#include "support/child_process.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/vxr1_bytes.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/lock.h"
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

// Every entry of a directory with its bytes; a directory as "<directory>".
std::map<std::string, std::string> FilesIn(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    files[entry.path().filename()] = entry.is_directory() ? "<directory>" : ReadWholeFile(entry.path());
  }
  return files;
}

// The users directory of the settings is users_.
class User : public ::testing::Test {
 protected:
  User() { SetIniSettingsForTesting(&ini_); }
  ~User() override { SetIniSettingsForTesting(nullptr); }

  ScratchDirectory users_;
  ScratchDirectory program_;
  TVxIniSettings ini_{program_.Write("kolt.ini", "[Settings]\r\nUsersDir=" + users_.Path() + "\r\n"),
                      program_.Path()};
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
  ChildProcess other([&](ChildProcess& self) {
    TVxUser held(directory, "Anna");
    self.SignalParent();
    self.WaitForParent();
    return 0;
  });
  ASSERT_TRUE(other.WaitForChild());
  EXPECT_THROW(TVxUser(directory, "Anna"), plat::ELockHeld);
  EXPECT_EQ(LogInLearner("anna").failure, TVxLoginFailure::LockHeld);
  other.SignalChild();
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
  TVxLogin login = LogInLearner(GetParam());
  EXPECT_EQ(login.user, nullptr);
  EXPECT_EQ(login.failure, TVxLoginFailure::Other);
  EXPECT_TRUE(fs::is_empty(users_.Path()));
  EXPECT_FALSE(fs::exists(fs::path(users_.Path()).parent_path() / "x.lck"));
}

// The empty name belongs here because a directory is given with it; only the pair of empty
// directory and empty name in the earlier tests means a user in memory.
INSTANTIATE_TEST_SUITE_P(Table, UserUnsafeName,
                         ::testing::Values("../x", "sub/x", "sub\\x", "..", "c:x", "x*", "x?",
                                           "x|y", "x\"y", "<x>", "x\x01", "x\ny", ""));

// --- Logging a learner in

class LoginLearner : public User {
 protected:
  LoginLearner() { ka::SetDeveloperModeForTesting(true); }
  ~LoginLearner() override { ka::SetDeveloperModeForTesting(std::nullopt); }
  std::string DebugLog() const { return ReadWholeFile(state_ / "vexa/vexa.log"); }

  ScratchDirectory state_;
  ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

TEST_F(LoginLearner, ANewLearnerGetsAnEmptyDataFileAtOnceAndIsListed) {
  ::testing::internal::CaptureStderr();
  TVxLogin login = LogInLearner("Anna");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(login.user, nullptr);
  EXPECT_EQ(login.failure, TVxLoginFailure::None);
  EXPECT_EQ(ReadWholeFile(users_ / "Anna.vxr"), Vxr1Bytes().Magic().Int(0).Bytes());
  EXPECT_EQ(ListUsers(users_.Path()), std::vector<std::string>{"Anna"});
  EXPECT_EQ(Status(), "1");
}

TEST_F(LoginLearner, AKnownLearnersDataFileIsReadAndNotRewritten) {
  const std::string bytes = Vxr1Bytes().Magic().Int(1).Record("lesson", "S", "7").Raw("tail").Bytes();
  users_.Write("anna.vxr", bytes);
  TVxLogin login = LogInLearner("Anna");
  ASSERT_NE(login.user, nullptr);
  EXPECT_EQ(login.user->Store().GetStr("lesson", ""), "7");
  EXPECT_EQ(ReadWholeFile(users_ / "anna.vxr"), bytes);
}

struct LoginFailureCase {
  const char* name;
  const char* learner;
  // Makes the users directory fail the login; a lock it returns is held during the login.
  std::unique_ptr<TVxLock> (*arrange)(const ScratchDirectory& users);
  TVxLoginFailure failure;
  const char* file;  // in the users directory
  std::string_view causeText;
  const char* errorPart;
};

class LoginLearnerFailure : public LoginLearner, public ::testing::WithParamInterface<LoginFailureCase> {};

// The cause comes back, goes to stderr and to the debug log with the file's name, and nothing of
// the learner's is lost or left behind: the files are as they were, no lock is held, and the
// status of the current user is kept.
TEST_P(LoginLearnerFailure, ReturnsAndReportsItsCauseAndKeepsTheFiles) {
  const LoginFailureCase& row = GetParam();
  TVxUser current("", "");
  const std::unique_ptr<TVxLock> held = row.arrange(users_);
  const std::map<std::string, std::string> before = FilesIn(users_.Path());
  ::testing::internal::CaptureStderr();
  TVxLogin login = LogInLearner(row.learner);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(login.user, nullptr);
  EXPECT_EQ(login.failure, row.failure);
  EXPECT_EQ(login.file, users_ / row.file);
  EXPECT_NE(login.error.find(row.errorPart), std::string::npos) << login.error;
  const std::string line = std::string(kLoginFailedPrefix) + row.learner + std::string(kLoginFailedSuffix) +
                           std::string(row.causeText) + ": \"" + (users_ / row.file) + "\". " + login.error;
  EXPECT_EQ(reported, line + "\n");
  EXPECT_NE(DebugLog().find(" " + line + "\r\n"), std::string::npos) << DebugLog();
  EXPECT_EQ(FilesIn(users_.Path()), before);
  EXPECT_EQ(Status(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Causes, LoginLearnerFailure,
    ::testing::Values(
        LoginFailureCase{"LockedHere", "Anna",
                         [](const ScratchDirectory& users) { return std::make_unique<TVxLock>(users / "anna.lck"); },
                         TVxLoginFailure::LockHeld, "anna.lck", kLoginLockHeldText, "Resource temporarily unavailable"},
        LoginFailureCase{"WrongMagic", "Anna",
                         [](const ScratchDirectory& users) {
                           users.Write("anna.vxr", Vxr1Bytes().Magic("VXR2").Int(0).Bytes());
                           return std::unique_ptr<TVxLock>();
                         },
                         TVxLoginFailure::DataFileUnreadable, "anna.vxr", kLoginDataFileUnreadableText,
                         "Unsupported or corrupt user data file"},
        LoginFailureCase{"CutShort", "Anna",
                         [](const ScratchDirectory& users) {
                           users.Write("Anna.vxr", Vxr1Bytes().Magic().Int(2).Record("a", "S", "1").Bytes());
                           return std::unique_ptr<TVxLock>();
                         },
                         TVxLoginFailure::DataFileUnreadable, "Anna.vxr", kLoginDataFileUnreadableText,
                         "Stream read error"},
        LoginFailureCase{"DataFileCannotBeWritten", "Anna",
                         [](const ScratchDirectory& users) {
                           users.MakeDirectory("Anna.vxr.~new");
                           return std::unique_ptr<TVxLock>();
                         },
                         TVxLoginFailure::Other, "Anna.vxr", "", "Cannot create file"},
        LoginFailureCase{"RefusedName", "j.doe", [](const ScratchDirectory&) { return std::unique_ptr<TVxLock>(); },
                         TVxLoginFailure::Other,
                         "j.doe.lck", "", "Invalid argument"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginLearner, AMissingUsersDirectoryIsAnotherCause) {
  fs::remove_all(users_.Path());
  ::testing::internal::CaptureStderr();
  TVxLogin login = LogInLearner("Anna");
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(login.failure, TVxLoginFailure::Other);
  EXPECT_EQ(login.file, users_ / "anna.lck");
  EXPECT_NE(reported.find("\"" + (users_ / "anna.lck") + "\". Cannot create file"), std::string::npos) << reported;
  EXPECT_NE(reported.find("No such file or directory"), std::string::npos) << reported;
}

// Anything making the user can raise, the project's own errors or not.
struct FallbackCase {
  const char* name;
  void (*raise)();
};

class UserFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(UserFallback, IsAUserInMemoryWhateverMakingTheUserRaised) {
  std::unique_ptr<TVxUser> user;
  ASSERT_NO_THROW(user = UserOrMemoryUser([]() -> std::unique_ptr<TVxUser> {
                    GetParam().raise();
                    return nullptr;
                  }));
  ASSERT_NE(user, nullptr);
  EXPECT_FALSE(user->HasFiles());
  EXPECT_EQ(Status(), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, UserFallback,
    ::testing::Values(FallbackCase{"FileError", [] { throw plat::EFCreateError("Cannot create file"); }},
                      FallbackCase{"OutOfMemory", [] { throw std::bad_alloc(); }},
                      FallbackCase{"SystemError", [] { throw std::system_error(ENOLCK, std::generic_category()); }},
                      FallbackCase{"NoExceptionClass", [] { throw 42; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserFallback, KeepsTheUserThatWasMade) {
  ScratchDirectory data;
  auto user = UserOrMemoryUser([&] { return std::make_unique<TVxUser>(data.Path(), "made"); });
  EXPECT_EQ(user->Name(), "made");
  EXPECT_TRUE(user->HasFiles());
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
