#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/fs/file_system.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;

struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  // An absent value means the key was not found, which differs from a key that is there with
  // nothing after the equals sign.
  std::optional<std::string> value;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValueAsTheProfileCallsDo) {
  EXPECT_EQ(IniFile(GetParam().text).Read(GetParam().section, GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniRead,
    ::testing::Values(
        ReadCase{"Plain", "[Settings]\r\nUsersDir=D:\\Users\\\r\n", "Settings", "UsersDir",
                 "D:\\Users\\"},
        ReadCase{"SectionAndKeyIgnoreCase", "[settings]\nusersdir=x\n", "SETTINGS", "UsersDir", "x"},
        ReadCase{"AccentedNamesIgnoreCase", "[\xC9t\xE9]\n\xC0=1\n", "\xE9T\xC9", "\xE0", "1"},
        ReadCase{"BlanksAroundEverythingAreTrimmed", "  [ Settings ]  \n\t Key \t=  a  b  \n",
                 "Settings", "Key", "a  b"},
        ReadCase{"DoubleQuotesRemoved", "[S]\nKey=\"  quoted  \"\n", "S", "Key", "  quoted  "},
        ReadCase{"SingleQuotesRemoved", "[S]\nKey='v'\n", "S", "Key", "v"},
        ReadCase{"MismatchedQuotesKept", "[S]\nKey=\"v'\n", "S", "Key", "\"v'"},
        ReadCase{"LoneQuoteKept", "[S]\nKey=\"\n", "S", "Key", "\""},
        ReadCase{"EqualsInValueKept", "[S]\nKey=a=b\n", "S", "Key", "a=b"},
        ReadCase{"BytesKept", "[S]\nKey=\xE9\\x,y;z\n", "S", "Key", "\xE9\\x,y;z"},
        ReadCase{"EmptyValue", "[S]\nKey=\n", "S", "Key", ""},
        ReadCase{"FirstKeyWins", "[S]\nKey=1\nkey=2\n", "S", "Key", "1"},
        ReadCase{"FirstSectionWins", "[S]\nA=1\n[s]\nA=2\nB=3\n", "S", "A", "1"},
        ReadCase{"LaterSectionOfTheSameNameUnseen", "[S]\nA=1\n[s]\nB=3\n", "S", "B", std::nullopt},
        ReadCase{"CommentLineSkipped", "[S]\n;Key=1\nKey=2\n", "S", "Key", "2"},
        ReadCase{"LineWithoutEqualsSkipped", "[S]\nKey\nKey=2\n", "S", "Key", "2"},
        ReadCase{"KeyBeforeAnySectionUnseen", "Key=1\n[S]\n", "S", "Key", std::nullopt},
        ReadCase{"HeaderWithoutBracketIsNoSection", "[S\nKey=1\n", "S", "Key", std::nullopt},
        ReadCase{"KeyOfAnotherSection", "[A]\nKey=1\n[B]\n", "B", "Key", std::nullopt},
        ReadCase{"MissingSection", "[A]\nKey=1\n", "B", "Key", std::nullopt},
        ReadCase{"NoFinalLineEnd", "[S]\r\nKey=last", "S", "Key", "last"},
        ReadCase{"CrAloneEndsALine", "[S]\rKey=v\rNext=w", "S", "Key", "v"}),
    [](const auto& info) { return std::string(info.param.name); });

// ReadRaw trims the blanks around the value as Read does, but leaves the quotes on.
TEST(IniRead, RawValueKeepsItsQuotes) {
  EXPECT_EQ(IniFile("[S]\nKey= \"v\" \n").ReadRaw("S", "Key"), "\"v\"");
}

// One write: the text before, the section, key and value to set, and the exact text expected
// after.
struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheKeysLine) {
  IniFile file(GetParam().before);
  file.Write(GetParam().section, GetParam().key, GetParam().value);
  // The whole text is compared, so a change to a neighbouring line or to a line end fails the case
  // too.
  EXPECT_EQ(file.Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniWrite,
    ::testing::Values(
        WriteCase{"EmptyFile", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
        WriteCase{"ReplacesKeepingTheKeysSpelling", "[s]\r\n  KEY = old\r\n", "S", "key", "new",
                  "[s]\r\nKEY=new\r\n"},
        WriteCase{"AddsAtTheEndOfItsSection", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a", "z", "3",
                  "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"AddsASectionAfterABlankLine", "[A]\r\nx=1\r\n", "B", "y", "2",
                  "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        WriteCase{"KeepsCommentsAndWritesCrLf", "; note\n[A]\nx=1\n", "A", "y", "2",
                  "; note\r\n[A]\r\nx=1\r\ny=2\r\n"},
        WriteCase{"EmptySection", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        WriteCase{"EveryLineEndBecomesCrLf", "[A]\nx=1\r[B]\r\n", "B", "y", "2",
                  "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemoveCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  bool removed;
  const char* after;
};

class IniRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(IniRemove, TakesOutOnlyTheKeysLines) {
  IniFile file(GetParam().before);
  EXPECT_EQ(file.Remove(GetParam().section, GetParam().key), GetParam().removed);
  EXPECT_EQ(file.Text(), GetParam().after);
  EXPECT_EQ(file.Read(GetParam().section, GetParam().key), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IniRemove,
    ::testing::Values(
        RemoveCase{"WithoutRegardToCase", "[A]\r\nx=1\r\nKey=2\r\ny=3\r\n", "a", "KEY", true,
                   "[A]\r\nx=1\r\ny=3\r\n"},
        // A later line of the same key would otherwise be read in its place.
        RemoveCase{"EveryLineOfTheKey", "[A]\r\nk=1\r\nx=2\r\nk=3\r\n", "A", "k", true, "[A]\r\nx=2\r\n"},
        RemoveCase{"OtherSectionsKeepTheirKey", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", "B", "k", true,
                   "[A]\r\nk=1\r\n\r\n[B]\r\n"},
        RemoveCase{"AbsentKey", "[A]\r\nx=1\r\n", "A", "k", false, "[A]\r\nx=1\r\n"},
        RemoveCase{"AbsentSection", "[A]\r\nk=1\r\n", "B", "k", false, "[A]\r\nk=1\r\n"},
        RemoveCase{"CommentsAreNoKeys", "[A]\r\n;k=1\r\n", "A", ";k", false, "[A]\r\n;k=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniWrite, ValueWrittenIsReadBack) {
  IniFile file;
  file.Write("Settings", "MediaDir", "D:\\Media\\");
  // Parses the written text afresh, so the value is proved to be in the text and not just held by
  // the first object; the final backslash must survive.
  EXPECT_EQ(IniFile(file.Text()).Read("settings", "mediadir"), "D:\\Media\\");
}

TEST(ProfileString, MissingFileOrKeyGivesTheDefault) {
  ScratchDirectory dir;
  // Three ways to the default: no such file, a file and section without the key, and an empty
  // path.
  EXPECT_EQ(ReadProfileString(dir / "none.ini", "S", "K", "dflt"), "dflt");
  std::string ini = dir.Write("a.ini", "[S]\nOther=1\n");
  EXPECT_EQ(ReadProfileString(ini, "S", "K", "dflt"), "dflt");
  EXPECT_EQ(ReadProfileString("", "S", "K", "dflt"), "dflt");
}

TEST(ProfileString, FileIsFoundWithoutRegardToCase) {
  ScratchDirectory dir;
  dir.Write("Kolt.INI", "[S]\nK=1\n");
  // On a file system that tells case apart, opening the given path directly would fail, so the
  // name has to be matched in the directory.
  EXPECT_EQ(ReadProfileString(dir / "kolt.ini", "S", "K", ""), "1");
}

TEST(ProfileString, WriteCreatesAndThenUpdatesTheFile) {
  ScratchDirectory dir;
  std::string ini = dir / "a.ini";
  WriteProfileString(ini, "S", "K", "1");
  WriteProfileString(ini, "S", "L", "2");
  // The third write finds K from the first one and changes it in place, so K stays ahead of L and
  // is not added again.
  WriteProfileString(ini, "S", "K", "3");
  EXPECT_EQ(ReadWholeFile(ini), "[S]\r\nK=3\r\nL=2\r\n");
}

TEST(ProfileString, ProgramIniLiesBesideTheExecutable) {
  // The test binary has no extension, so ".ini" is appended.
  EXPECT_EQ(ProgramIniPath(), ExecutablePath() + ".ini");
}

}  // namespace
}  // namespace plat
