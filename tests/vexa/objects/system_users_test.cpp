// Users, login and user variables through compiled programs, against a users directory in
// scratch space.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ka/debug.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/vxr1_bytes.h"
#include "vexa/res/app_vars.h"
#include "vexa/res/lock.h"
#include "vexa/res/user.h"
#include "system_world.h"

namespace vx::test {
namespace {

namespace fs = std::filesystem;

// getVar passes "<default>" so that a test can tell a missing item, or one of another type, from a
// stored text.
constexpr const char* kUsers = R"(
  func bool login(str name) { return sys.login(name); }
  func bool exists(str name) { return sys.userExists(name); }
  func bool valid(str name) { return sys.isValidUserName(name); }
  proc setVar(str key, str value) { sys.setUserVar(key, value); }
  func str getVar(str key) { return sys.getUserVar(key, "<default>"); }
  proc setBool(str key, bool value) { sys.setUserBool(key, value); }
  func bool getBool(str key, bool fallback) { return sys.getUserBool(key, fallback); }
  proc deleteVars(str prefix, str suffix) { sys.deleteUserVars(prefix, suffix); }
)";

class SystemUsers : public ::testing::Test {
 protected:
  void SetUp() override {
    WorldSetup setup;
    setup.usersLogIn = true;
    world = std::make_unique<SystemWorld>(kUsers, setup);
    ASSERT_TRUE(world->Compiled());
  }

  int32_t S(std::string_view text) { return static_cast<int32_t>(world->NewString(text)); }
  bool Bool(std::string_view routine, const std::vector<int32_t>& args) {
    // The start value -1 makes a result that was never written fail the 0-or-1 check below.
    int32_t result = -1;
    EXPECT_TRUE(world->Call(routine, args, &result));
    EXPECT_TRUE(result == 0 || result == 1) << routine << " gave " << result;
    return result == 1;
  }
  bool Login(std::string_view name) { return Bool("login", {S(name)}); }
  std::string Var(std::string_view key) { return world->CallText("getVar", {S(key)}); }
  // A failed ASSERT_TRUE returns from this helper alone; the calling test is marked as failed but
  // runs on.
  void SetVar(std::string_view key, std::string_view value) { ASSERT_TRUE(world->Call("setVar", {S(key), S(value)})); }
  bool UserFile(std::string_view name) const { return fs::exists(fs::path(world->UsersDirectory()) / name); }
  // The "<unset>" fallback keeps a variable that was never written apart from the empty name that
  // a failed login stores.
  std::string LoginName() const { return GetAppVars().GetStr(kCurrentLoginNameVar, "<unset>"); }

  std::unique_ptr<SystemWorld> world;
};

TEST_F(SystemUsers, LoginModeStartsWithAUserInMemory) {
  EXPECT_FALSE(world->System().CurrentUser().HasFiles());
  SetVar("k", "v");
  EXPECT_EQ(Var("k"), "v");
  EXPECT_TRUE(fs::is_empty(world->UsersDirectory()));
}

TEST_F(SystemUsers, LoginTakesTheLockAndKeepsTheVariablesInTheUsersFile) {
  // The lock file is named in lower case, while the data file keeps the spelling "Anna" and
  // appears as soon as a variable is set. The later login as "anna" must find that same file and
  // read progress 12 from it.
  ASSERT_TRUE(Login("Anna"));
  EXPECT_EQ(LoginName(), "Anna");
  EXPECT_TRUE(UserFile("anna.lck"));
  EXPECT_EQ(world->System().CurrentUser().Name(), "Anna");
  SetVar("progress", "12");
  EXPECT_TRUE(UserFile("Anna.vxr"));
  ASSERT_TRUE(Login("Bob"));
  EXPECT_FALSE(UserFile("anna.lck")) << "the first user's lock stays after a second login";
  EXPECT_TRUE(UserFile("Anna.vxr"));
  EXPECT_EQ(Var("progress"), "<default>");
  ASSERT_TRUE(Login("anna"));
  EXPECT_EQ(Var("progress"), "12") << "variables did not survive the other login";
}

TEST_F(SystemUsers, LoggingInTheCurrentUserAgainFailsAndKeepsIt) {
  ASSERT_TRUE(Login("Anna"));
  SetVar("k", "v");
  // Logging in the user who is already in fails. Only the login name variable is emptied; the
  // user, the lock and the variables stay as they were.
  EXPECT_FALSE(Login("Anna"));
  EXPECT_EQ(LoginName(), "");
  EXPECT_EQ(world->System().CurrentUser().Name(), "Anna");
  EXPECT_TRUE(UserFile("anna.lck"));
  EXPECT_EQ(Var("k"), "v");
}

class SystemUsersRefusedName : public SystemUsers, public ::testing::WithParamInterface<const char*> {};

// A course program may log in without asking isValidUserName first; the names still never
// become files.
TEST_P(SystemUsersRefusedName, FailsWithoutTouchingTheDirectoryAndKeepsTheUser) {
  ASSERT_TRUE(Login("Anna"));
  const std::string refused = GetParam();
  EXPECT_FALSE(Bool("valid", {S(refused)}));
  EXPECT_FALSE(Login(refused));
  EXPECT_EQ(LoginName(), "");
  EXPECT_EQ(world->System().CurrentUser().Name(), "Anna");
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(world->UsersDirectory())) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Anna.vxr", "anna.lck"}));
}

// The test names are built from the index, as in "Name0", because gtest accepts only letters,
// digits and underscores there and these values hold other characters.
INSTANTIATE_TEST_SUITE_P(Names, SystemUsersRefusedName,
                         ::testing::Values("j.doe", "", "..", "../x", "a/b", "a\\b", "c:x", "x*", "x?", "x|y",
                                           "x\"y", "<x>", "x\x01"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

TEST_F(SystemUsers, LoginFailsWhenTheUsersDirectoryIsMissing) {
  fs::remove_all(world->UsersDirectory());
  EXPECT_FALSE(Login("Anna"));
  EXPECT_EQ(LoginName(), "");
  EXPECT_FALSE(world->System().CurrentUser().HasFiles());
}

// --- why a login failed

struct LoginCauseCase {
  const char* name;
  // Makes the login of "Anna" fail once Bob is the current user; a lock it returns is held
  // during the login.
  std::unique_ptr<TVxLock> (*arrange)(SystemWorld& world);
  TVxLoginFailure failure;
  const char* file;  // in the users directory
  std::string_view causeText;
};

class SystemLoginCause : public SystemUsers, public ::testing::WithParamInterface<LoginCauseCase> {
 protected:
  std::string DebugLog() const { return vexa_test::ReadWholeFile(state_ / "vexa/vexa.log"); }

  vexa_test::ScratchDirectory state_;
  vexa_test::ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

// Message 79 stays false; the engine has the cause, stderr and the debug log have it with the
// file's name, the current user stays and the learner's files are as they were.
TEST_P(SystemLoginCause, IsReturnedReportedAndLeavesTheFilesAsTheyWere) {
  const LoginCauseCase& row = GetParam();
  ka::SetDeveloperModeForTesting(true);
  ASSERT_TRUE(Login("Bob"));
  const std::unique_ptr<TVxLock> held = row.arrange(*world);
  const std::string file = fs::path(world->UsersDirectory()) / row.file;
  const std::string bytes = vexa_test::ReadWholeFile(file);
  EXPECT_FALSE(Login("Anna"));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(world->System().Login("Anna"), row.failure);
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(LoginName(), "");
  EXPECT_EQ(world->System().CurrentUser().Name(), "Bob");
  EXPECT_EQ(vexa_test::ReadWholeFile(file), bytes);
  const std::string head = std::string(kLoginFailedPrefix) + "Anna" + std::string(kLoginFailedSuffix) +
                           std::string(row.causeText) + ": \"" + file + "\". ";
  EXPECT_EQ(reported.rfind(head, 0), 0u) << reported;
  EXPECT_NE(DebugLog().find(" " + reported.substr(0, reported.size() - 1) + "\r\n"), std::string::npos) << DebugLog();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SystemLoginCause,
    ::testing::Values(
        LoginCauseCase{"LoggedOnInAnotherSession",
                       [](SystemWorld& world) { return std::make_unique<TVxLock>(world.UsersDirectory() + "/anna.lck"); },
                       TVxLoginFailure::LockHeld, "anna.lck", kLoginLockHeldText},
        LoginCauseCase{"DamagedDataFile",
                       [](SystemWorld& world) {
                         world.Scratch().Write("users/Anna.vxr", vexa_test::Vxr1Bytes().Magic().Int(2).Bytes());
                         return std::unique_ptr<TVxLock>();
                       },
                       TVxLoginFailure::DataFileUnreadable, "Anna.vxr", kLoginDataFileUnreadableText},
        LoginCauseCase{"NoUsersDirectory",
                       [](SystemWorld& world) {
                         fs::remove_all(world.UsersDirectory());
                         return std::unique_ptr<TVxLock>();
                       },
                       TVxLoginFailure::Other, "anna.lck", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemUsers, UserExistsByTheDataFilesWithoutRegardToCase) {
  ASSERT_TRUE(Login("Anna"));
  // Setting a variable creates the data file that userExists looks for; the login alone leaves
  // just the lock.
  SetVar("k", "v");
  EXPECT_TRUE(Bool("exists", {S("ANNA")}));
  EXPECT_TRUE(Bool("exists", {S("anna")}));
  EXPECT_FALSE(Bool("exists", {S("Ann")}));
  EXPECT_FALSE(Bool("exists", {S("Bob")})) << "a user without a data file";
}

TEST_F(SystemUsers, ValidUserNameLeavesNoFileBehind) {
  EXPECT_TRUE(Bool("valid", {S("Carl")}));
  EXPECT_TRUE(fs::is_empty(world->UsersDirectory()));
}

TEST_F(SystemUsers, BooleansAndStringsAreTypedItems) {
  ASSERT_TRUE(Login("Anna"));
  ASSERT_TRUE(world->Call("setBool", {S("done"), 1}));
  ASSERT_TRUE(world->Call("setBool", {S("off"), 0}));
  SetVar("text", "1");
  EXPECT_TRUE(Bool("getBool", {S("done"), 0}));
  EXPECT_FALSE(Bool("getBool", {S("off"), 1}));
  // Asking with a fallback of 1 and then of 0 shows that the fallback comes back, not the stored
  // text "1".
  EXPECT_TRUE(Bool("getBool", {S("text"), 1})) << "a string item gives the default";
  EXPECT_FALSE(Bool("getBool", {S("text"), 0}));
  EXPECT_TRUE(Bool("getBool", {S("missing"), 0x101})) << "a Boolean is read by its low 8 bits";
  EXPECT_EQ(Var("done"), "<default>") << "a Boolean item is no string item";
}

TEST_F(SystemUsers, DeleteUserVarsByPrefixAndSuffixAndSaves) {
  ASSERT_TRUE(Login("Anna"));
  for (const char* key : {"ex1_done", "ex1_score", "ex2_done", "other"}) SetVar(key, "x");
  // Both ends must fit: "ex1_score" lacks the suffix and "other" lacks the prefix, so 2 of the 4
  // items go.
  ASSERT_TRUE(world->Call("deleteVars", {S("ex"), S("_done")}));
  EXPECT_EQ(Var("ex1_done"), "<default>");
  EXPECT_EQ(Var("ex2_done"), "<default>");
  EXPECT_EQ(Var("ex1_score"), "x");
  // Changing to Bob and back makes the next checks depend on what was saved for Anna, not on what
  // was still in memory.
  ASSERT_TRUE(Login("Bob"));
  ASSERT_TRUE(Login("Anna"));
  EXPECT_EQ(Var("ex1_score"), "x");
  EXPECT_EQ(Var("ex1_done"), "<default>") << "the deletion was not saved";
  // An empty prefix and suffix fit every key, so this call clears the whole store.
  ASSERT_TRUE(world->Call("deleteVars", {S(""), S("")}));
  EXPECT_EQ(Var("other"), "<default>");
  EXPECT_EQ(world->System().CurrentUser().Store().Items().Count(), 0);
}

TEST(SystemAutomaticUser, OutsideTheLoginModeTheUserLivesInTheProgramsDataDirectory) {
  // Without usersLogIn in the setup the user has files from the start, with no login. The source
  // has no main, and the world adds an empty one before compiling.
  SystemWorld world("proc set() { sys.setUserVar(\"k\", \"v\"); }");
  ASSERT_TRUE(world.Compiled());
  const TVxUser& user = world.System().CurrentUser();
  EXPECT_TRUE(user.HasFiles());
  EXPECT_TRUE(user.Name().starts_with("tavrimex_")) << user.Name();
  ASSERT_TRUE(world.Call("set"));
  EXPECT_TRUE(fs::exists(user.GetBasePath() + ".vxr"));
  EXPECT_TRUE(user.GetBasePath().starts_with(world.Scratch() / "data")) << user.GetBasePath();
}

}  // namespace
}  // namespace vx::test
