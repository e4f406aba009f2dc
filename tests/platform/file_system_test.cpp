#include "platform/fs/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ka/base/stream.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_replacement.h"
#include "support/scoped_environment.h"
#include "support/scoped_umask.h"
#include "support/scoped_file_size_limit.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScopedUmask;
using vexa_test::ScopedFileSizeLimit;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

// Uses lstat so that a link reports its own mode and not its target's. The mask drops the file
// type bits and keeps the permissions, so the result compares directly with values such as 0600.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

struct PathCase {
  const char* name;
  const char* path;
  const char* directory;
  const char* file;
};

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitsAtTheLastSeparatorOfEitherKind) {
  EXPECT_EQ(ExtractFileDir(GetParam().path), GetParam().directory);
  EXPECT_EQ(ExtractFileName(GetParam().path), GetParam().file);
}

// The directory part comes back with slashes, whatever the input used. The root keeps its slash,
// because an empty directory would mean a bare name, and a trailing separator leaves an empty file
// name.
INSTANTIATE_TEST_SUITE_P(
    Table, PathParts,
    ::testing::Values(PathCase{"Slashes", "/a/b/c.txt", "/a/b", "c.txt"},
                      PathCase{"Backslashes", "media\\sub\\Intro.JPG", "media/sub", "Intro.JPG"},
                      PathCase{"Mixed", "a\\b/c", "a/b", "c"},
                      PathCase{"BareName", "c.txt", "", "c.txt"},
                      PathCase{"RootEntry", "/c.txt", "/", "c.txt"},
                      PathCase{"TrailingSeparator", "a/b\\", "a/b", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtensionCase {
  const char* name;
  const char* path;
  const char* changed;
};

class ChangeExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ChangeExtension, ReplacesTheLastComponentsExtension) {
  EXPECT_EQ(ChangeFileExt(GetParam().path, ".ini"), GetParam().changed);
}

// Unlike the splitting functions, this one leaves backslashes as they are. A dot counts when it is
// in the last component and not its first character: "/a.img/kolt" and "/a/.hidden" both get the
// extension appended.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeExtension,
    ::testing::Values(ExtensionCase{"Replaced", "C:\\Kolt\\kolt.exe", "C:\\Kolt\\kolt.ini"},
                      ExtensionCase{"Appended", "/opt/kolt/kolt", "/opt/kolt/kolt.ini"},
                      ExtensionCase{"LastDotOnly", "/a/b.tar.gz", "/a/b.tar.ini"},
                      ExtensionCase{"DotInDirectoryIgnored", "/a.img/kolt", "/a.img/kolt.ini"},
                      ExtensionCase{"LeadingDotIsNoExtension", "/a/.hidden", "/a/.hidden.ini"},
                      ExtensionCase{"BareName", "kolt.exe", "kolt.ini"}),
    [](const auto& info) { return std::string(info.param.name); });

struct JoinCase {
  const char* name;
  const char* directory;
  const char* relative;
  const char* joined;
};

class Join : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Join, PutsExactlyOneSlashBetween) {
  EXPECT_EQ(JoinPath(GetParam().directory, GetParam().relative), GetParam().joined);
}

// Separators on both sides of the joint are trimmed before one slash is put in, so "/a//" and "b"
// give "/a/b". With an empty side no slash is added; otherwise a relative name would turn into an
// absolute one.
INSTANTIATE_TEST_SUITE_P(
    Table, Join,
    ::testing::Values(JoinCase{"Plain", "/a", "b", "/a/b"},
                      JoinCase{"TrailingSeparators", "/a//", "b", "/a/b"},
                      JoinCase{"LeadingBackslash", "C\\media\\", "\\sub\\x.jpg", "C/media/sub/x.jpg"},
                      JoinCase{"Root", "/", "tmp", "/tmp"},
                      JoinCase{"EmptyDirectory", "", "a\\b", "a/b"},
                      JoinCase{"EmptyName", "a\\b", "", "a/b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NativePath, TurnsBackslashesIntoSlashesAndConvertsToUtf8) {
  // In Windows-1252 the bytes C9 and E9 are accented letters; each becomes two bytes in UTF-8.
  EXPECT_EQ(NativePath("a\\\xC9t\xE9/b"), "a/\xC3\x89t\xC3\xA9/b");
}

TEST(ResolveExisting, FindsCaseVariantsAtDirectoryAndFileLevel) {
  ScratchDirectory dir;
  dir.Write("Course/Media/Intro.JPG", "x");
  EXPECT_EQ(ResolveExisting(dir.Path() + "\\course\\MEDIA\\intro.jpg"), dir / "Course/Media/Intro.JPG");
  EXPECT_EQ(ResolveExisting(dir.Path() + "/COURSE/media"), dir / "Course/Media");
  EXPECT_EQ(ResolveExisting(dir.Path() + "/Course/Media/Intro.JPG"), dir / "Course/Media/Intro.JPG");
  // One component without a match, be it the file or a directory on the way, makes the whole
  // lookup give nothing.
  EXPECT_EQ(ResolveExisting(dir.Path() + "/course/media/outro.jpg"), std::nullopt);
  EXPECT_EQ(ResolveExisting(dir.Path() + "/other/intro.jpg"), std::nullopt);
  EXPECT_EQ(ResolveExisting(""), std::nullopt);
}

TEST(ResolveExisting, PrefersTheExactNameAndOtherwiseTheFirstVariantInByteOrder) {
  ScratchDirectory dir;
  dir.Write("a.txt", "lower");
  dir.Write("A.txt", "upper");
  EXPECT_EQ(ResolveExisting(dir / "a.txt"), dir / "a.txt");
  EXPECT_EQ(ResolveExisting(dir / "A.txt"), dir / "A.txt");
  // Neither file has exactly this name, so byte order decides: "A" is 0x41 and "a" is 0x61, which
  // puts A.txt first.
  EXPECT_EQ(ResolveExisting(dir / "A.TXT"), dir / "A.txt");
}

TEST(ResolveExisting, DescendsOnlyIntoDirectories) {
  ScratchDirectory dir;
  dir.Write("notes", "a file");
  dir.Write("NOTES/x.txt", "in the directory");
  // "notes" matches exactly but is a file. The search must pass it over and go on to the variant
  // that is a directory, or the path would seem missing.
  EXPECT_EQ(ResolveExisting(dir / "notes/X.TXT"), dir / "NOTES/x.txt");
}

TEST(ResolveExisting, MatchesWindows1252LettersWithoutRegardToCase) {
  ScratchDirectory dir;
  dir.Write("\xC3\x89lan.txt");  // "Élan.txt" in UTF-8 on disk
  // The match is made on the 8-bit forms, where E9 and C9 are the same letter in two cases. The
  // result is also 8-bit, so it differs from the bytes on disk and needs NativePath before a
  // system call.
  EXPECT_EQ(ResolveExisting(dir.Path() + "/\xE9LAN.TXT"), dir.Path() + "/\xC9lan.txt");
}

TEST(ResolveForCreate, ReusesAnExistingCaseVariantElseKeepsTheName) {
  ScratchDirectory dir;
  dir.Write("Users/Anna.vxr");
  EXPECT_EQ(ResolveForCreate(dir.Path() + "\\users\\anna.VXR"), dir / "Users/Anna.vxr");
  EXPECT_EQ(ResolveForCreate(dir.Path() + "/USERS/bob.vxr"), dir / "Users/bob.vxr");
  // With the directory missing there is nothing to match, so the path comes back as given, and a
  // later create can report the failure.
  EXPECT_EQ(ResolveForCreate(dir.Path() + "/missing/bob.vxr"), dir / "missing/bob.vxr");
}

TEST(FileQueries, TellFilesFromDirectoriesAndGiveSizes) {
  ScratchDirectory dir;
  dir.Write("Sub/Data.bin", "12345");
  EXPECT_TRUE(FileExists(dir / "sub/data.BIN"));
  EXPECT_FALSE(FileExists(dir / "sub"));
  EXPECT_TRUE(DirectoryExists(dir / "SUB"));
  EXPECT_FALSE(DirectoryExists(dir / "sub/data.bin"));
  EXPECT_EQ(FileSize(dir / "SUB\\DATA.BIN"), 5);
  // A directory gives -1 like a missing name, which keeps both apart from an empty file of size 0.
  EXPECT_EQ(FileSize(dir / "sub"), -1);
  EXPECT_EQ(FileSize(dir / "none"), -1);
}

TEST(FileQueries, GiveTheModificationTimeOfFilesOnly) {
  ScratchDirectory dir;
  std::string file = dir.Write("Data.bin", "1");
  // Two days back, so that a function returning the current time would fail.
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(48));
  // The file clock may count from another epoch, so the time is converted to the system clock
  // first. It is read back from the file because the file system may have rounded it.
  int64_t expected = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::file_clock::to_sys(fs::last_write_time(file)).time_since_epoch())
                         .count();
  EXPECT_EQ(FileModificationTime(dir / "DATA.BIN"), expected);
  EXPECT_EQ(FileModificationTime(dir.Path()), -1);
  EXPECT_EQ(FileModificationTime(dir / "none"), -1);
}

struct MaskCase {
  const char* name;
  const char* text;
  const char* mask;
  bool matches;
};

class Mask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Mask, MatchesWildcardsWithoutRegardToCase) {
  EXPECT_EQ(MatchesMask(GetParam().text, GetParam().mask), GetParam().matches);
}

// A final ".*" also matches a name with no dot, so "readme.*" takes "README" but not "readmes".
// For "*.vxa" on "a.b.c.vxa" the star must be retried at later dots, since the first one is
// followed by "b".
INSTANTIATE_TEST_SUITE_P(
    Table, Mask,
    ::testing::Values(MaskCase{"StarMatchesAll", "anything.jpg", "*", true},
                      MaskCase{"StarMatchesEmpty", "", "*", true},
                      MaskCase{"Extension", "Intro.JPG", "*.jpg", true},
                      MaskCase{"WrongExtension", "intro.jpeg", "*.jpg", false},
                      MaskCase{"QuestionIsOneCharacter", "a1.x01", "a?.x0?", true},
                      MaskCase{"QuestionNeedsACharacter", "a.x0", "a.x0?", false},
                      MaskCase{"StarBacktracks", "a.b.c.vxa", "*.vxa", true},
                      MaskCase{"StarInTheMiddle", "kolt-part2.x02", "kolt*.x0?", true},
                      MaskCase{"StarDotStarMatchesNoDot", "readme", "*.*", true},
                      MaskCase{"NameDotStarMatchesNoExtension", "README", "readme.*", true},
                      MaskCase{"NameDotStarNeedsTheName", "readmes", "readme.*", false},
                      MaskCase{"AccentedLetters", "\xC9T\xC9.txt", "\xE9t\xE9.*", true},
                      MaskCase{"LiteralStarInName", "a*b", "a*b", true},
                      MaskCase{"Exact", "abc", "abd", false}),
    [](const auto& info) { return std::string(info.param.name); });

class ListDirectoryTest : public ::testing::Test {
 protected:
  // Written out of order and in mixed case, so that a listing in creation order or plain byte
  // order is likely to be noticed. The sizes differ to tell the two text files apart.
  void SetUp() override {
    dir_.Write("b.TXT", "12");
    dir_.Write("a.txt", "1");
    dir_.Write("c.jpg");
    dir_.Write("readme");
    dir_.Write(".hidden");
    dir_.MakeDirectory("Sub");
  }

  std::vector<std::string> Names(std::string_view mask) {
    std::vector<std::string> names;
    for (const DirEntry& entry : ListDirectory(dir_.Path(), mask)) names.push_back(entry.name);
    return names;
  }

  ScratchDirectory dir_;
};

TEST_F(ListDirectoryTest, ListsMatchingEntriesSortedWithoutRegardToCase) {
  using Names_ = std::vector<std::string>;
  // The dot sorts before the letters, and "Sub" comes last as if it were "sub"; byte order would
  // put it ahead of "a.txt". The entries "." and ".." are not listed.
  EXPECT_EQ(Names("*"), (Names_{".hidden", "a.txt", "b.TXT", "c.jpg", "readme", "Sub"}));
  EXPECT_EQ(Names("*.*"), Names("*"));
  EXPECT_EQ(Names("*.txt"), (Names_{"a.txt", "b.TXT"}));
  EXPECT_EQ(Names("?.JPG"), (Names_{"c.jpg"}));
  EXPECT_EQ(Names("readme.*"), (Names_{"readme"}));
  EXPECT_EQ(Names("x*"), Names_{});
}

TEST_F(ListDirectoryTest, MarksDirectoriesHiddenEntriesAndSizes) {
  std::vector<DirEntry> entries = ListDirectory(dir_.Path() + "\\");
  // Stops the test here if the count is off, since the indexes below rely on six entries in sorted
  // order.
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_TRUE(entries[0].isHidden);
  EXPECT_FALSE(entries[0].isDirectory);
  EXPECT_EQ(entries[2].name, "b.TXT");
  EXPECT_EQ(entries[2].size, 2);
  EXPECT_FALSE(entries[2].isHidden);
  EXPECT_EQ(entries[5].name, "Sub");
  EXPECT_TRUE(entries[5].isDirectory);
}

TEST_F(ListDirectoryTest, ResolvesTheDirectoryAndGivesNothingForAMissingOne) {
  std::string upper = dir_.Path() + "/SUB";
  dir_.Write("Sub/inner.txt");
  // The listing must find "Sub" through "SUB", and must show the inner file by its bare name.
  ASSERT_EQ(ListDirectory(upper).size(), 1u);
  EXPECT_EQ(ListDirectory(upper)[0].name, "inner.txt");
  EXPECT_TRUE(ListDirectory(dir_ / "missing").empty());
}

TEST_F(ListDirectoryTest, LeavesOutNamesWithoutAWindows1252Form) {
  // Such a name could not be passed back to the other functions in 8-bit form, so it is left out
  // instead of being listed with a substitute character.
  dir_.Write("snow\xE2\x98\x83.txt");  // U+2603 has no 8-bit form
  dir_.Write("caf\xC3\xA9.txt");
  EXPECT_EQ(Names("*.txt"), (std::vector<std::string>{"a.txt", "b.TXT", "caf\xE9.txt"}));
}

TEST(CreateNewFile, MakesAnEmptyOwnerOnlyFile) {
  ScratchDirectory dir;
  std::string path = dir / "new.tmp";
  ASSERT_TRUE(CreateNewFile(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  // The file has to be private from the start, whatever access the directory gives to others.
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(CreateNewFile, RefusesAnExistingNameInAnyCase) {
  ScratchDirectory dir;
  std::string path = dir.Write("Taken.tmp", "keep");
  EXPECT_FALSE(CreateNewFile(path));
  // A plain exclusive create would succeed here, as the exact name is free. The variant has to be
  // looked up first.
  EXPECT_FALSE(CreateNewFile(dir / "TAKEN.TMP"));
  EXPECT_EQ(ReadWholeFile(path), "keep");
  EXPECT_FALSE(fs::exists(dir / "TAKEN.TMP"));
}

// Covers a link to nothing, through which a create would make the target, and a link to a real
// file, which must keep its data.
TEST(CreateNewFile, DoesNotFollowAPlantedLink) {
  ScratchDirectory dir;
  std::string target = dir / "victim";
  std::string link = dir / "~123.tmp";
  fs::create_symlink(target, link);
  EXPECT_FALSE(CreateNewFile(link));
  EXPECT_FALSE(fs::exists(target));

  std::string existing = dir.Write("existing", "data");
  fs::create_symlink(existing, dir / "~456.tmp");
  EXPECT_FALSE(CreateNewFile(dir / "~456.tmp"));
  EXPECT_EQ(ReadWholeFile(existing), "data");
}

TEST(CreateNewFile, FailsInAMissingDirectory) {
  ScratchDirectory dir;
  EXPECT_FALSE(CreateNewFile(dir / "none/x.tmp"));
}

TEST(RemoveAndCreateDirectory, WorkOnCaseVariantsAndReportFailure) {
  ScratchDirectory dir;
  dir.Write("Old.lck");
  EXPECT_TRUE(RemoveFile(dir / "old.LCK"));
  EXPECT_FALSE(fs::exists(dir / "Old.lck"));
  // The second removal finds no file and must report false, not success.
  EXPECT_FALSE(RemoveFile(dir / "old.lck"));
  EXPECT_TRUE(CreateDirectory(dir / "Made"));
  EXPECT_FALSE(CreateDirectory(dir / "MADE"));
  // RemoveFile takes files alone; the empty directory has to survive the call.
  EXPECT_FALSE(RemoveFile(dir / "made"));
  EXPECT_TRUE(fs::is_directory(dir / "Made"));
}

TEST(ReplaceFileContents, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
  ScratchDirectory dir;
  std::string path = dir / "user.vxr";
  ReplaceFileContents(path, "first");
  EXPECT_EQ(ReadWholeFile(path), "first");
  ::chmod(path.c_str(), 0640);
  // The length is given because the text holds a zero byte, at which a C string would end: 6 + 1 +
  // 5 = 12 bytes.
  ReplaceFileContents(dir / "USER.VXR", std::string("second\0bytes", 12));
  EXPECT_EQ(ReadWholeFile(path), std::string("second\0bytes", 12));
  // The new content arrives in a new file that takes the old one's place, so the mode has to be
  // carried over explicitly.
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_FALSE(fs::exists(dir / "USER.VXR"));
  EXPECT_FALSE(fs::exists(path + std::string(kReplaceTempSuffix)));
}

struct ReplaceModeCase {
  const char* name;
  NewFileAccess access;
  mode_t umask;
  mode_t oldMode;  // 0: there is no old file
  mode_t mode;     // of the file afterwards
};

class ReplaceMode : public ::testing::TestWithParam<ReplaceModeCase> {};

TEST_P(ReplaceMode, ANewFileGetsTheAccessGivenAndAReplacedOneKeepsItsMode) {
  const ReplaceModeCase& c = GetParam();
  ScratchDirectory dir;
  std::string path = dir / "take.wav";
  if (c.oldMode != 0) {
    dir.Write("take.wav", "old");
    ::chmod(path.c_str(), c.oldMode);
  }
  ScopedUmask umask(c.umask);
  ReplaceFileContents(path, "new", c.access);
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_EQ(ModeOf(path), c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceMode,
    ::testing::Values(
        ReplaceModeCase{"NewForEveryone", NewFileAccess::Everyone, 0, 0, 0644},
        ReplaceModeCase{"NewForEveryoneLessTheUmask", NewFileAccess::Everyone, 027, 0, 0640},
        ReplaceModeCase{"NewForTheOwnerWhateverTheUmask", NewFileAccess::OwnerOnly, 0, 0, 0600},
        ReplaceModeCase{"OwnerOnlyFileReplacedForEveryone", NewFileAccess::Everyone, 0, 0600, 0600},
        ReplaceModeCase{"SharedFileReplacedForTheOwner", NewFileAccess::OwnerOnly, 0, 0644, 0644}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceFileContents, LeavesTheOldFileWholeWhenTheFileBesideCannotBeMade) {
  ScratchDirectory dir;
  std::string path = dir.Write("user.vxr", "old progress");
  // A directory under the temporary name blocks the file that is written first. The failure thus
  // comes before the old file is touched, and the directory must not be removed as if it were a
  // leftover.
  dir.MakeDirectory("user.vxr" + std::string(kReplaceTempSuffix));
  EXPECT_THROW(ReplaceFileContents(path, "new progress"), EFCreateError);
  EXPECT_EQ(ReadWholeFile(path), "old progress");
  EXPECT_TRUE(fs::is_directory(path + std::string(kReplaceTempSuffix)));
}

TEST(ReplaceFileContents, ReplacesALeftoverFromAnInterruptedWrite) {
  ScratchDirectory dir;
  std::string path = dir.Write("user.vxr", "old");
  std::string leftover = dir.Write("user.vxr" + std::string(kReplaceTempSuffix), "half");
  std::string outside = dir.Write("outside", "untouched");
  ReplaceFileContents(path, "new");
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_FALSE(fs::exists(leftover));

  // The leftover is now a link. It must be replaced and not opened, or the new content would end
  // up in the file it points to.
  fs::create_symlink(outside, leftover);
  ReplaceFileContents(path, "newer");
  EXPECT_EQ(ReadWholeFile(path), "newer");
  EXPECT_EQ(ReadWholeFile(outside), "untouched");
}

TEST(ReplaceFileContents, LeavesTheOldFileWholeWhenTheWriteFails) {
  ScratchDirectory dir;
  std::string path = dir.Write("user.vxr", "old progress");
  {
    ScopedFileSizeLimit limit(100);
    // The new content is 1000 bytes against a limit of 100, so the temporary file can be created
    // but not completed. The old file must stay whole and the partial one must be gone.
    EXPECT_THROW(ReplaceFileContents(path, std::string(1000, 'n')), ka::EWriteError);
  }
  EXPECT_EQ(ReadWholeFile(path), "old progress");
  EXPECT_FALSE(fs::exists(path + std::string(kReplaceTempSuffix)));
}

TEST(FileReplacement, StreamsBesideAndLeavesReadersOfTheOldFileTheirContent) {
  ScratchDirectory dir;
  const std::string path = dir.Write("kolt.x02", "old part");
  ::chmod(path.c_str(), 0755);
  std::ifstream reader(path, std::ios::binary);
  {
    FileReplacement file(dir / "KOLT.X02", 0644, ReplacedFileMode::Set);
    file.Write("new ", 4);
    file.Write("part", 4);
    EXPECT_EQ(ReadWholeFile(path), "old part");
    file.Commit();
  }
  EXPECT_EQ(ReadWholeFile(path), "new part");
  EXPECT_EQ(ModeOf(path), 0644u);
  EXPECT_FALSE(fs::exists(dir / "KOLT.X02"));
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(seen, "old part");
}

TEST(FileReplacement, LeavesNothingBesideWhenNotCommitted) {
  ScratchDirectory dir;
  const std::string path = dir.Write("part.vxa", "old");
  {
    FileReplacement file(path, 0644, ReplacedFileMode::Kept);
    file.Write("new", 3);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_FALSE(fs::exists(path + std::string(kReplaceTempSuffix)));
}

TEST(CreateDirectoryPath, MakesEveryMissingDirectoryWithExactlyTheMode) {
  ScratchDirectory dir;
  dir.MakeDirectory("Scenes");
  ::chmod((dir / "Scenes").c_str(), 0700);
  {
    ScopedUmask umask(077);
    EXPECT_TRUE(CreateDirectoryPath(dir / "scenes\\unit1/extra", 0755));
  }
  EXPECT_EQ(ModeOf(dir / "Scenes/unit1"), 0755u);
  EXPECT_EQ(ModeOf(dir / "Scenes/unit1/extra"), 0755u);
  EXPECT_EQ(ModeOf(dir / "Scenes"), 0700u);
  EXPECT_TRUE(CreateDirectoryPath(dir / "Scenes/unit1", 0755));
  dir.Write("file", "x");
  EXPECT_FALSE(CreateDirectoryPath(dir / "file/below", 0755));
}

TEST(IsContainedPath, RefusesAbsolutePathsDrivesAndParentComponents) {
  const struct {
    const char* path;
    bool contained;
  } cases[] = {
      {"scene.sce", true},       {"unit1\\a.jpg", true}, {"a/./b", true},        {"..a/b..", true},
      {"", true},                {"/etc/passwd", false},  {"\\x", false},       {"C:x", false},
      {"a/../b", false},         {"..", false},           {"a\\..\\b", false}, {"a/..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsContainedPath(c.path), c.contained) << c.path;
}

TEST(ReadFileContents, ReadsEveryByteAndRaisesForAMissingFile) {
  ScratchDirectory dir;
  std::string bytes(200000, '\0');
  // Multiplying by 7 runs through all 256 byte values before repeating, so zero bytes and line
  // ends are included, and 200000 bytes are unlikely to fit in one read buffer.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.Write("Big.bin", bytes);
  EXPECT_EQ(ReadFileContents(dir / "big.bin"), bytes);
  EXPECT_THROW(ReadFileContents(dir / "none.bin"), EFOpenError);
}

TEST(WellKnownDirectories, TempDirectoryComesFromTmpdirWithoutTrailingSlash) {
  {
    ScopedEnvironment tmp("TMPDIR", "/var/tmp/x//");
    EXPECT_EQ(TempDirectory(), "/var/tmp/x");
  }
  {
    ScopedEnvironment tmp("TMPDIR", std::nullopt);
    EXPECT_EQ(TempDirectory(), "/tmp");
  }
  // A relative value would depend on the current directory, so it counts as unset.
  ScopedEnvironment relative("TMPDIR", "relative/dir");
  EXPECT_EQ(TempDirectory(), "/tmp");
}

// Shows the three outcomes side by side: an absolute variable is used, while a relative or unset
// one falls back to the usual place under HOME. Missing parent directories are created on the way,
// as with ".local/state".
TEST(WellKnownDirectories, ProgramDirectoriesFollowXdgAndAreCreatedOwnerOnly) {
  ScratchDirectory dir;
  ScopedEnvironment home("HOME", dir.Path());
  ScopedEnvironment data("XDG_DATA_HOME", dir / "data");
  ScopedEnvironment state("XDG_STATE_HOME", "not/absolute");
  ScopedEnvironment config("XDG_CONFIG_HOME", std::nullopt);

  EXPECT_EQ(ProgramDataDirectory(), dir / "data/vexa");
  EXPECT_EQ(ModeOf(dir / "data/vexa"), 0700u);
  EXPECT_EQ(ProgramStateDirectory(), dir / ".local/state/vexa");
  EXPECT_EQ(ModeOf(dir / ".local/state/vexa"), 0700u);
  EXPECT_EQ(ProgramConfigDirectory(), dir / ".config/vexa");
  EXPECT_TRUE(fs::is_directory(dir / ".config/vexa"));
}

TEST(WellKnownDirectories, RuntimeDirectoryIsTheUsersOwnAndNeverASharedPlace) {
  ScratchDirectory dir;
  ScopedEnvironment state("XDG_STATE_HOME", dir / "state");
  {
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", dir.MakeDirectory("run") + "/");
    EXPECT_EQ(RuntimeDirectory(), dir / "run");
  }
  // Unset, relative and missing values all lead to the program's state directory, which belongs to
  // the user; the shared temporary directory is not used as a fallback.
  for (std::optional<std::string> unusable : {std::optional<std::string>(), std::optional<std::string>("relative"),
                                              std::optional<std::string>(dir / "missing")}) {
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", unusable);
    EXPECT_EQ(RuntimeDirectory(), dir / "state/vexa");
  }
}

TEST(OpticalDisc, PathsOfOrdinaryFileSystemsAreNone) {
  ScratchDirectory dir;
  EXPECT_FALSE(IsOnOpticalDisc(dir.Path()));
  // Missing, relative and empty paths have to give a plain false and not an error.
  EXPECT_FALSE(IsOnOpticalDisc(dir / "missing/deeper"));
  EXPECT_FALSE(IsOnOpticalDisc("relative/missing"));
  EXPECT_FALSE(IsOnOpticalDisc(""));
}

TEST(WellKnownDirectories, DesktopFromEnvironmentThenUserDirsThenHome) {
  ScratchDirectory dir;
  ScopedEnvironment home("HOME", dir.Path());
  ScopedEnvironment config("XDG_CONFIG_HOME", dir / "cfg");
  ScopedEnvironment desktop("XDG_DESKTOP_DIR", std::nullopt);
  // Nothing else is set yet, so this is the last resort. The test has not created the directory.
  EXPECT_EQ(DesktopDirectory(), dir / "Desktop");

  // The comment line and the download entry must be skipped, and $HOME in the value replaced by
  // the variable's content.
  dir.Write("cfg/user-dirs.dirs",
            "# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(DesktopDirectory(), dir / "Schreibtisch");

  // The variable wins over the file that was just written, and its trailing slash is dropped.
  ScopedEnvironment set("XDG_DESKTOP_DIR", "/srv/desk/");
  EXPECT_EQ(DesktopDirectory(), "/srv/desk");
}

TEST(WellKnownDirectories, ExecutablePathNamesThisTestProgram) {
  // Tied to the name of the test binary, so renaming the build target means changing this line.
  EXPECT_EQ(ExtractFileName(ExecutablePath()), "platform_core_test");
  EXPECT_TRUE(DirectoryExists(ExecutableDirectory()));
}

TEST(CurrentDirectoryTest, ChangesToACaseVariantAndReportsIt) {
  ScratchDirectory dir;
  dir.MakeDirectory("Media");
  std::string before = CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(dir / "MEDIA"));
  // The system reports the directory with links resolved, so the expected path is made canonical
  // too.
  EXPECT_EQ(CurrentDirectory(), fs::canonical(dir / "Media").string());
  EXPECT_FALSE(SetCurrentDirectory(dir / "missing"));
  // The directory belongs to the whole process. Going back keeps later tests from running inside a
  // scratch directory that may be gone.
  ASSERT_TRUE(SetCurrentDirectory(before));
}

}  // namespace
}  // namespace plat
