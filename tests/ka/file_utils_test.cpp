/*
 * Exercises the file helpers on real files in scratch directories: special folders, temporary
 * files, the Samba workgroup, directory walks, extensions and command-line parameters. Environment
 * variables point the folder functions at known places. The temporary file tests fix both the tick
 * count and the random seed, so that the next name can be worked out beforehand and occupied. Text
 * from outside arrives as UTF-8 and is expected back in 8-bit characters, C3 A9 becoming E9.
 */
#include "ka/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <stdexcept>

#include "ka/random.h"
#include "platform/clock/clock.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace ka {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

TEST(SpecialFolders, DesktopIsFolderSixteenAndUnknownIdsHaveNone) {
  ScopedEnvironment desktop("XDG_DESKTOP_DIR", "/home/learner/Desk");
  EXPECT_EQ(GetSpecialFolderPath(kFolderDesktopDirectory), "/home/learner/Desk");
  EXPECT_EQ(GetDesktopDir(), "/home/learner/Desk");
  for (int id : {0, 5, 26, -1}) EXPECT_EQ(GetSpecialFolderPath(id), "") << id;
}

TEST(SpecialFolders, TempAndWindowsDirectories) {
  ScratchDirectory dir;
  // The trailing slash is there on purpose: GetTempDir has to return the path without it.
  ScopedEnvironment tmp("TMPDIR", dir.Path() + "/");
  ScopedEnvironment data("XDG_DATA_HOME", dir / "share");
  EXPECT_EQ(GetTempDir(), dir.Path());
  EXPECT_EQ(GetWindowsDir(), dir / "share/vexa");
  // Nothing here makes this directory, so GetWindowsDir has to create it when asked for its path.
  EXPECT_TRUE(fs::is_directory(dir / "share/vexa"));
}

class TempFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetTickCountOverride([] { return 123456u; });  // 456 modulo 1,000
  }
  // The override holds for the whole process and would freeze the clock for later tests.
  void TearDown() override { plat::SetTickCountOverride(nullptr); }

  // The name the next attempt forms after SetRandomSeed(seed).
  std::string FirstCandidate(uint32_t seed, std::string_view suffix) {
    // Seeds twice: once to draw the number and once more to rewind the generator, so that the
    // function under test draws the same number on its first attempt.
    SetRandomSeed(seed);
    std::string name = dir_ / ("~456" + std::to_string(Random(10000)) + std::string(suffix));
    SetRandomSeed(seed);
    return name;
  }

  ScratchDirectory dir_;
  // Declared after dir_, whose path it needs.
  ScopedEnvironment tmp_{"TMPDIR", dir_.Path()};
};

TEST_F(TempFileTest, MakesAnEmptyOwnerOnlyFileNamedByTickAndRandomNumber) {
  std::string expected = FirstCandidate(42, ".wav");
  std::string path = CreateTempFile(".wav");
  EXPECT_EQ(path, expected);
  // Random(10000) gives 0 to 9999 and the number is not padded, hence one to four digits.
  EXPECT_TRUE(std::regex_match(path, std::regex(dir_.Path() + "/~456[0-9]{1,4}\\.wav")));
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask keeps the permission and special bits and drops the file type. 0600 lets the owner
  // alone read and write.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(TempFileTest, PassesOverATakenName) {
  std::string taken = FirstCandidate(7, ".wav");
  // With the first name occupied, the function has to draw another number and leave this file's
  // content alone.
  dir_.Write(fs::path(taken).filename().string(), "someone else's");
  std::string path = CreateTempFile(".wav");
  EXPECT_NE(path, taken);
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(ReadWholeFile(taken), "someone else's");
}

TEST_F(TempFileTest, NeverFollowsALinkPlantedAtTheName) {
  std::string planted = FirstCandidate(9, ".tmp");
  std::string victim = dir_ / "victim";
  // The link's target does not exist, so a check that follows links would take the name for free,
  // and creating the file through the link would make the target.
  fs::create_symlink(victim, planted);
  std::string path = CreateTempFile(".tmp");
  EXPECT_NE(path, planted);
  EXPECT_FALSE(fs::exists(victim));
  EXPECT_TRUE(fs::is_symlink(planted));
}

TEST_F(TempFileTest, UniqueFileUsesTheCallersPrefix) {
  dir_.MakeDirectory("Program");
  // The prefix has backslashes and a lower-case "program" while the directory is called "Program",
  // so the file can only be created if both differences are bridged.
  std::string prefix = dir_.Path() + "\\program\\~";
  std::string path = CreateUniqueFile(prefix, ".tmp");
  // The result keeps the caller's spelling, which is why the file is looked up through
  // plat::FileExists. Calling rfind with position 0 tests for a leading match only.
  ASSERT_EQ(path.rfind(prefix + "456", 0), 0u) << path;
  EXPECT_TRUE(plat::FileExists(path));
  EXPECT_EQ(plat::ListDirectory(dir_ / "Program").size(), 1u);
}

TEST_F(TempFileTest, GivesUpWithAnEmptyResult) {
  // No name can be created in a missing directory, so the attempts have to end, and they end in an
  // empty string rather than an exception.
  EXPECT_EQ(CreateUniqueFile(dir_ / "missing/~", ".tmp"), "");
}

struct WorkgroupCase {
  const char* name;
  const char* config;
  const char* workgroup;
};

class Workgroup : public ::testing::TestWithParam<WorkgroupCase> {};

TEST_P(Workgroup, IsTheGlobalValueOfTheSambaConfiguration) {
  ScratchDirectory dir;
  EXPECT_EQ(GetNetworkWorkgroup(dir.Write("smb.conf", GetParam().config)), GetParam().workgroup);
}

// Section and key names match without regard to case or blanks, but a value keeps its inner blank,
// as in "lab 3". A backslash at the end of a line joins the next one directly, and of two global
// values the later counts.
INSTANTIATE_TEST_SUITE_P(
    Table, Workgroup,
    ::testing::Values(
        WorkgroupCase{"Global", "[global]\n   workgroup = CLASSROOM\n   server string = x\n"
                                "[homes]\n   workgroup = OTHER\n", "CLASSROOM"},
        WorkgroupCase{"NamesIgnoreCaseAndBlanks", "[ Global ]\r\n Work Group=lab 3 \r\n", "lab 3"},
        WorkgroupCase{"CommentsIgnored", "[global]\n;workgroup = NO\n  # workgroup = NO\n", ""},
        WorkgroupCase{"ContinuedLine", "[global]\nworkgroup = LONG\\\nNAME\n", "LONGNAME"},
        WorkgroupCase{"BeforeTheFirstSectionIsGlobal", "workgroup = EARLY\n[printers]\n", "EARLY"},
        WorkgroupCase{"OnlyInAnotherSection", "[homes]\nworkgroup = HOMES\n", ""},
        WorkgroupCase{"LaterValueWins", "[global]\nworkgroup = A\n[global]\nworkgroup = B", "B"},
        WorkgroupCase{"Utf8ValueBecomes8Bit", "[global]\nworkgroup = Schul\xC3\xA9\n", "Schul\xE9"},
        WorkgroupCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Workgroup, IsEmptyWithoutAConfiguration) {
  EXPECT_EQ(GetNetworkWorkgroup("/nonexistent/smb.conf"), "");
}

class ForEachFileTest : public ::testing::Test {
 protected:
  std::vector<std::string> Visited(std::string_view mask, unsigned attributes) {
    std::vector<std::string> list;
    // True means that the walk ran to its end without being stopped.
    EXPECT_TRUE(ForEachFile(mask, attributes, list,
                            [](const std::string& path, const plat::DirEntry&,
                               std::vector<std::string>& into, bool&) { into.push_back(path); }));
    return list;
  }

  ScratchDirectory dir_;
};

// A missing directory is treated like an empty one: no calls, and the walk still counts as
// completed.
TEST_F(ForEachFileTest, CallsNothingInADirectoryWithOnlyDotAndDotDot) {
  EXPECT_TRUE(Visited(dir_ / "*", kFileAttrFiles | kFileAttrDirectories | kFileAttrHidden).empty());
  EXPECT_TRUE(Visited(dir_ / "missing/*", kFileAttrFiles).empty());
}

TEST_F(ForEachFileTest, VisitsMatchingEntriesOfTheWantedKindsWithFullPaths) {
  dir_.Write("a.txt");
  dir_.Write("B.TXT");
  dir_.Write("c.jpg");
  dir_.Write(".notes.txt");
  dir_.MakeDirectory("sub.txt");
  using Paths = std::vector<std::string>;
  // The mask uses a backslash and lower case, yet it has to find B.TXT and return paths with a
  // slash.
  std::string mask = dir_.Path() + "\\*.txt";
  // The order ignores case; by byte value B.TXT would come before a.txt.
  EXPECT_EQ(Visited(mask, kFileAttrFiles), (Paths{dir_ / "a.txt", dir_ / "B.TXT"}));
  EXPECT_EQ(Visited(mask, kFileAttrDirectories), (Paths{dir_ / "sub.txt"}));
  // The hidden flag adds the dot file to the plain files but does not bring in the directory.
  EXPECT_EQ(Visited(mask, kFileAttrFiles | kFileAttrHidden),
            (Paths{dir_ / ".notes.txt", dir_ / "a.txt", dir_ / "B.TXT"}));
}

TEST_F(ForEachFileTest, AStoppingCallbackEndsTheWalk) {
  dir_.Write("1.txt");
  dir_.Write("2.txt");
  std::vector<std::string> list;
  int calls = 0;
  bool completed = ForEachFile(dir_ / "*", kFileAttrFiles, list,
                               [&calls](const std::string&, const plat::DirEntry& entry,
                                        std::vector<std::string>&, bool& stop) {
                                 ++calls;
                                 // Stops at the first entry, so 2.txt must never reach the
                                 // callback.
                                 stop = entry.name == "1.txt";
                               });
  EXPECT_FALSE(completed);
  EXPECT_EQ(calls, 1);
}

TEST_F(ForEachFileTest, ACallbackErrorPassesOn) {
  dir_.Write("1.txt");
  std::vector<std::string> list;
  // The exception has to leave ForEachFile as it is, not turn into a false result.
  EXPECT_THROW(ForEachFile(dir_ / "*", kFileAttrFiles, list,
                           [](const std::string&, const plat::DirEntry&, std::vector<std::string>&,
                              bool&) { throw std::runtime_error("callback failed"); }),
               std::runtime_error);
}

struct ExtCase {
  const char* name;
  const char* file;
  const char* ext;
};

class LowerExtTest : public ::testing::TestWithParam<ExtCase> {};

TEST_P(LowerExtTest, IsTheLastExtensionOfTheNameLowerCased) {
  EXPECT_EQ(LowerExt(GetParam().file), GetParam().ext);
}

// A dot that begins the name counts as the start of an extension, so ".Profile" gives ".profile".
// Dots in a directory name don't count.
INSTANTIATE_TEST_SUITE_P(
    Table, LowerExtTest,
    ::testing::Values(ExtCase{"UpperCase", "media\\Intro.JPG", ".jpg"},
                      ExtCase{"NoDot", "readme", ""},
                      ExtCase{"DotInTheDirectoryOnly", "course.img\\readme", ""},
                      ExtCase{"LastOfSeveral", "a.b.TAR", ".tar"},
                      ExtCase{"HiddenName", "/home/x/.Profile", ".profile"},
                      ExtCase{"TrailingDot", "name.", "."},
                      ExtCase{"AccentedLetter", "x.\xC9T\xC9", ".\xE9t\xE9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Params, GiveTheCommandLineArgumentsIn8BitAndTheProgramPathAtZero) {
  const char* argv[] = {"./vexa", "/version", "caf\xC3\xA9"};
  InitParams(3, argv);
  // The count leaves out the program name, so valid arguments run from 1 to 2 and numbers outside
  // the list give an empty string.
  EXPECT_EQ(GetParamCount(), 2);
  EXPECT_EQ(GetParamStr(1), "/version");
  EXPECT_EQ(GetParamStr(2), "caf\xE9");
  EXPECT_EQ(GetParamStr(3), "");
  EXPECT_EQ(GetParamStr(-1), "");
  // Index 0 gives the path of the running executable, not the "./vexa" passed in.
  EXPECT_EQ(GetParamStr(0), plat::ExecutablePath());
  // Clears the list, which is shared by the whole process, so that later tests don't see these
  // arguments.
  InitParams(0, nullptr);
  EXPECT_EQ(GetParamCount(), 0);
}

}  // namespace
}  // namespace ka
