/*
 * Writes small ini files for a program in a scratch directory and checks what TVxIniSettings makes
 * of them. A value passes through common clean-up first: one trailing backslash goes, then the
 * blanks around it. The directory settings build on that by making relative paths absolute against
 * the program directory. Media lookups then stay inside the resolved media directory.
 */
#include "vexa/res/ini_settings.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

class IniSettings : public ::testing::Test {
 protected:
  // The settings of an ini file with these lines in "Settings", for a program in dir_/prog.
  TVxIniSettings With(const std::string& lines) {
    // Replaces the ini at each call, so settings objects made earlier in the same test read the
    // new file too.
    dir_.Write("prog/kolt.ini", "[Settings]\r\n" + lines);
    return TVxIniSettings(dir_ / "prog/kolt.ini", dir_ / "prog");
  }

  ScratchDirectory dir_;
};

TEST_F(IniSettings, WithoutAnIniTheFoldersLieBesideTheExecutable) {
  TVxIniSettings settings(dir_ / "prog/kolt.ini", dir_ / "prog");
  EXPECT_EQ(settings.GetUsersDir(), dir_ / "prog/users");
  EXPECT_EQ(settings.GetMediaDir(), dir_ / "prog/media");
  EXPECT_EQ(settings.GetAutoInstallPrimaryLocation(), "");
  EXPECT_EQ(settings.GetIniSetting("Anything"), "");
}

struct DirectoryCase {
  const char* name;
  const char* value;
  const char* usersDir;  // relative to the scratch directory when it starts with "@"
  const char* mediaDir;
};

class IniDirectories : public IniSettings, public ::testing::WithParamInterface<DirectoryCase> {
 protected:
  std::string Expected(const char* text) const {
    return text[0] == '@' ? dir_ / (text + 1) : std::string(text);
  }
};

TEST_P(IniDirectories, LoseTrailingSeparatorsAndBecomeAbsolute) {
  std::string value = GetParam().value;
  TVxIniSettings settings = With("UsersDir=" + value + "\r\nMediaDir=" + value + "\r\n");
  EXPECT_EQ(settings.GetUsersDir(), Expected(GetParam().usersDir));
  EXPECT_EQ(settings.GetMediaDir(), Expected(GetParam().mediaDir));
}

// The common clean-up takes one backslash; the media directory then loses a remaining delimiter as
// well, slash or backslash. So "/srv/Media" with two backslashes keeps one for users and none for
// media. A drive path counts as absolute, ".." is kept unresolved, and an empty value means the
// program directory itself, unlike a missing key.
INSTANTIATE_TEST_SUITE_P(
    Table, IniDirectories,
    ::testing::Values(
        DirectoryCase{"OneBackslash", "/srv/Users\\", "/srv/Users", "/srv/Users"},
        DirectoryCase{"TwoBackslashes", "/srv/Media\\\\", "/srv/Media\\", "/srv/Media"},
        DirectoryCase{"Slash", "/srv/media/", "/srv/media/", "/srv/media"},
        DirectoryCase{"DrivePath", "D:\\Media\\\\", "D:\\Media\\", "D:\\Media"},
        DirectoryCase{"Relative", "data\\set", "@prog/data/set", "@prog/data/set"},
        DirectoryCase{"RelativeUp", "..\\shared", "@prog/../shared", "@prog/../shared"},
        DirectoryCase{"Empty", "", "@prog", "@prog"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniSettings, MediaDirIsReadOnceUsersDirAtEveryCall) {
  TVxIniSettings settings = With("UsersDir=/a\r\nMediaDir=/a\r\n");
  EXPECT_EQ(settings.GetMediaDir(), "/a");
  EXPECT_EQ(settings.GetUsersDir(), "/a");
  // The same object sees the file change: the users directory follows it, while the media
  // directory keeps its first value.
  dir_.Write("prog/kolt.ini", "[Settings]\r\nUsersDir=/b\r\nMediaDir=/b\r\n");
  EXPECT_EQ(settings.GetMediaDir(), "/a");
  EXPECT_EQ(settings.GetUsersDir(), "/b");
}

TEST_F(IniSettings, AnyKeyLosesOneBackslashAndIsTrimmed) {
  // The backslash goes before the blanks are trimmed; the other way round "hello world" would keep
  // a trailing blank. In the quoted value a blank comes last, so no backslash is removed there and
  // both survive the trim.
  TVxIniSettings settings = With(
      "Greeting=  hello world \\\r\n"
      "autoinstallprimarylocation=http://host/a/ \\\r\n"
      "AutoInstallSecondaryLocation=\" \\\\srv\\share\\\\ \"\r\n"
      "ManualInstallLocation=E:\\\r\n");
  EXPECT_EQ(settings.GetIniSetting("GREETING"), "hello world");
  EXPECT_EQ(settings.GetAutoInstallPrimaryLocation(), "http://host/a/");
  EXPECT_EQ(settings.GetAutoInstallSecondaryLocation(), "\\\\srv\\share\\\\");
  EXPECT_EQ(settings.GetManualInstallLocation(), "E:");
}

TEST_F(IniSettings, LongValuesAreCutToTheBuffer) {
  // 1023 characters is the longest value that comes back whole.
  TVxIniSettings settings = With("Long=" + std::string(1500, 'x') + "\r\nEdge=" +
                                 std::string(1023, 'y') + "\r\n");
  EXPECT_EQ(settings.GetIniSetting("Long"), std::string(1023, 'x'));
  EXPECT_EQ(settings.GetIniSetting("Edge"), std::string(1023, 'y'));
}

TEST_F(IniSettings, UsersDirExistsOnlyForADirectory) {
  EXPECT_FALSE(With("UsersDir=users\r\n").UsersDirExists());
  dir_.MakeDirectory("prog/users");
  EXPECT_TRUE(With("UsersDir=users\r\n").UsersDirExists());
}

TEST_F(IniSettings, FindMediaFileLooksInTheMediaDirectoryOnly) {
  dir_.Write("prog/media/Intro.OGG", "x");
  // Lies one level above the media directory, so the empty results below come from the refusal and
  // not from a missing file.
  dir_.Write("prog/secret.txt", "x");
  TVxIniSettings settings(dir_ / "prog/kolt.ini", dir_ / "prog");
  EXPECT_EQ(settings.FindMediaFile("intro.ogg"), dir_ / "prog/media/Intro.OGG");
  EXPECT_EQ(settings.FindMediaFile("missing.ogg"), "");
  EXPECT_EQ(settings.FindMediaFile("..\\secret.txt"), "");
  // "sub" cancels the first "..", and the second one leaves the media directory.
  EXPECT_EQ(settings.FindMediaFile("sub/../../secret.txt"), "");
  EXPECT_EQ(settings.FindMediaFile(dir_ / "prog/secret.txt"), "");
  EXPECT_EQ(settings.FindMediaFile(""), "");
}

TEST(ReadIniString, EmptyPathGivesTheDefault) {
  // With no file to read, the default still goes through the clean-up and loses its backslash.
  EXPECT_EQ(ReadIniString("Settings", "UsersDir", "dflt\\", ""), "dflt");
}

}  // namespace
}  // namespace vx
