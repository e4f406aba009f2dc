#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include "ka/base/exception.h"
#include "platform/fs/file_system.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;

class RegistryFile : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
  // Must stay below dir_: members are built in order of declaration, and this initializer already
  // uses the directory.
  Registry registry_{dir_ / "registry.ini"};
};

TEST_F(RegistryFile, StringsReadBackExactly) {
  // The last value is the three bytes E9, backslash, 80, which are not valid UTF-8, so it shows
  // that bytes pass through unconverted. Each round overwrites the value of the round before.
  const std::string values[] = {"", "plain", "  blanks  ", "\"quoted\"", "a=b;c", "\xE9\\\x80"};
  for (const std::string& value : values) {
    registry_.WriteString(RegistryRoot::CurrentUser, "Software\\Vendor", "Value", value);
    EXPECT_EQ(registry_.ReadString(RegistryRoot::CurrentUser, "Software\\Vendor", "Value"), value);
  }
}

TEST_F(RegistryFile, FileHoldsOneLinePerValueUnderItsRoot) {
  registry_.WriteDword(RegistryRoot::CurrentUser, "Software\\Player", "Left", 64);
  registry_.WriteString(RegistryRoot::LocalMachine, "Software\\X", "", "d");
  // 64 is 0x40, written as eight hex digits. The empty name appears as @, lines end in CR LF, and
  // a blank line parts the two roots.
  EXPECT_EQ(ReadWholeFile(registry_.FilePath()),
            "[HKEY_CURRENT_USER]\r\nSoftware\\Player\\Left=dword:00000040\r\n\r\n"
            "[HKEY_LOCAL_MACHINE]\r\nSoftware\\X\\@=\"d\"\r\n");
}

TEST_F(RegistryFile, KeysIgnoreCaseAndOuterBackslashes) {
  registry_.WriteString(RegistryRoot::LocalMachine, "\\Software\\Vendor\\", "Path", "/srv");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::LocalMachine, "SOFTWARE\\vendor", "PATH"), "/srv");
}

TEST_F(RegistryFile, RootsAreSeparate) {
  registry_.WriteString(RegistryRoot::CurrentUser, "Software\\X", "V", "user");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::LocalMachine, "Software\\X", "V"), std::nullopt);
  EXPECT_EQ(registry_.ReadString(RegistryRoot::Users, "Software\\X", "V"), std::nullopt);
}

TEST_F(RegistryFile, EmptyNameIsTheDefaultValue) {
  registry_.WriteString(RegistryRoot::ClassesRoot, "Software\\X", "", "default");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::ClassesRoot, "Software\\X", ""), "default");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::ClassesRoot, "Software\\X", "@"), "default");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::ClassesRoot, "Software\\X", "Other"), std::nullopt);
}

TEST_F(RegistryFile, DwordsAndStringsAreNotEachOther) {
  // The top bit is set, so the number would not survive a detour through a signed 32-bit range
  // check.
  registry_.WriteDword(RegistryRoot::CurrentUser, "K", "D", 0xDEADBEEF);
  registry_.WriteString(RegistryRoot::CurrentUser, "K", "S", "12");
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::CurrentUser, "K", "D"), 0xDEADBEEFu);
  EXPECT_EQ(registry_.ReadString(RegistryRoot::CurrentUser, "K", "D"), std::nullopt);
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::CurrentUser, "K", "S"), std::nullopt);
}

TEST_F(RegistryFile, HandWrittenFilesMayLeaveStringsUnquoted) {
  // The file appears after registry_ was constructed, so the reads must pick up text that Registry
  // did not write: a lower-case root, bare LF line ends and blanks around the equals sign.
  dir_.Write("registry.ini",
             "[hkey_local_machine]\n"
             "Software\\A\\Plain = /usr/bin/orvasi\n"
             "Software\\A\\Single='x'\n"
             "Software\\A\\BadDword=dword:12\n");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::LocalMachine, "Software\\A", "Plain"),
            "/usr/bin/orvasi");
  EXPECT_EQ(registry_.ReadString(RegistryRoot::LocalMachine, "Software\\A", "Single"), "x");
  // Two digits are not the eight that WriteDword produces, so the entry counts as an unquoted
  // string and is no number.
  EXPECT_EQ(registry_.ReadString(RegistryRoot::LocalMachine, "Software\\A", "BadDword"),
            "dword:12");
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::LocalMachine, "Software\\A", "BadDword"),
            std::nullopt);
}

TEST_F(RegistryFile, MissingFileHasNoValues) {
  EXPECT_EQ(registry_.ReadString(RegistryRoot::CurrentUser, "Software", "V"), std::nullopt);
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::CurrentUser, "Software", "V"), std::nullopt);
}

TEST_F(RegistryFile, DeletedValuesReadAsAbsentAndOthersStay) {
  registry_.WriteDword(RegistryRoot::CurrentUser, "Software\\P", "A", 1);
  registry_.WriteDword(RegistryRoot::CurrentUser, "Software\\P", "B", 2);
  registry_.WriteDword(RegistryRoot::LocalMachine, "Software\\P", "A", 3);
  registry_.DeleteValue(RegistryRoot::CurrentUser, "\\SOFTWARE\\p\\", "a");
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::CurrentUser, "Software\\P", "A"), std::nullopt);
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::CurrentUser, "Software\\P", "B"), 2u);
  EXPECT_EQ(registry_.ReadDword(RegistryRoot::LocalMachine, "Software\\P", "A"), 3u);
}

TEST_F(RegistryFile, DeletingFromAMissingFileWritesNothing) {
  registry_.DeleteValue(RegistryRoot::CurrentUser, "Software\\P", "A");
  EXPECT_FALSE(FileExists(registry_.FilePath()));
}

TEST_F(RegistryFile, ChangesAreMadeInOrderByOneReplace) {
  dir_.Write("registry.ini", "[HKEY_CURRENT_USER]\r\nK\\Gone=dword:00000001\r\nK\\Kept=\"x\"\r\n");
  RegistryChanges changes;
  changes.WriteDword(RegistryRoot::CurrentUser, "K", "New", 5);
  changes.DeleteValue(RegistryRoot::CurrentUser, "K", "Gone");
  changes.WriteString(RegistryRoot::CurrentUser, "K", "Twice", "first");
  changes.WriteString(RegistryRoot::CurrentUser, "K", "Twice", "second");
  changes.DeleteValue(RegistryRoot::CurrentUser, "K", "Never");
  registry_.Apply(changes);
  EXPECT_EQ(ReadWholeFile(registry_.FilePath()),
            "[HKEY_CURRENT_USER]\r\nK\\Kept=\"x\"\r\nK\\New=dword:00000005\r\nK\\Twice=\"second\"\r\n");
}

// The controllers of the lab players count such a failure as a failed save.
TEST_F(RegistryFile, FailedReplaceRaisesAndLeavesWhatWasThere) {
  dir_.MakeDirectory("registry.ini");
  RegistryChanges changes;
  changes.WriteDword(RegistryRoot::CurrentUser, "K", "V", 1);
  EXPECT_THROW(registry_.Apply(changes), ka::Exception);
  EXPECT_TRUE(DirectoryExists(registry_.FilePath()));
}

TEST(SystemRegistry, LiesInTheProgramsConfigDirectoryAndFollowsIt) {
  EXPECT_EQ(SystemRegistry().FilePath(), JoinPath(ProgramConfigDirectory(), "registry.ini"));
  const vexa_test::ScratchDirectory config;
  const vexa_test::ScopedEnvironment moved("XDG_CONFIG_HOME", config.Path());
  // The second call must see the changed variable, so the path cannot be fixed at first use.
  EXPECT_EQ(SystemRegistry().FilePath(), config / "vexa/registry.ini");
}

}  // namespace
}  // namespace plat
