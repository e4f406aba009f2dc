/*
 * Checks how learner names are normalised and judged, and how the users directory is listed and
 * probed. Names pass through two rules, one for a usable file name and a stricter one for a
 * learner. The directory tests work on real scratch files, because both the listing and the probe
 * depend on what the disk holds.
 */
#include "vexa/res/users_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

struct NormalizeCase {
  const char* name;
  const char* text;
  const char* normalized;
};

class NormalizeUser : public ::testing::TestWithParam<NormalizeCase> {};

// "  JOHN   SMITH " loses its outer blanks, keeps one inner blank, is lowered because it is all
// capitals, and gets its first letter back: "John smith". "McDonald" mixes cases and stays as it
// is. The accented cases are single bytes, \xE9 becoming \xC9.
TEST_P(NormalizeUser, CompactsAndCapitalises) {
  EXPECT_EQ(NormalizeUserName(GetParam().text), GetParam().normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormalizeUser,
    ::testing::Values(NormalizeCase{"AllCapitals", "  JOHN   SMITH ", "John smith"},
                      NormalizeCase{"AllLower", "mary", "Mary"},
                      NormalizeCase{"MixedKept", "McDonald", "McDonald"},
                      NormalizeCase{"Digits", "123", "123"},
                      NormalizeCase{"AccentedCapitals", "\xC9MILE", "\xC9mile"},
                      NormalizeCase{"AccentedLower", "\xE9lodie", "\xC9lodie"},
                      NormalizeCase{"Empty", "   ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The two answers differ for "j.doe": a dot is fine in a file name but not in a learner's name.
struct NameCase {
  const char* name;
  const char* text;
  bool safeFileName;
  bool learnerName;
};

class UserNameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(UserNameRules, RefuseWhatWouldChangeThePath) {
  EXPECT_EQ(IsSafeFileName(GetParam().text), GetParam().safeFileName);
  EXPECT_EQ(IsLearnerName(GetParam().text), GetParam().learnerName);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UserNameRules,
    ::testing::Values(NameCase{"Plain", "Anna", true, true},
                      NameCase{"Blanks", "John smith", true, true},
                      NameCase{"Accented", "\xC9lodie", true, true},
                      NameCase{"Dot", "j.doe", true, false},
                      NameCase{"DotDot", "..", false, false},
                      NameCase{"Slash", "a/b", false, false},
                      NameCase{"Backslash", "a\\b", false, false},
                      NameCase{"Colon", "c:x", false, false},
                      NameCase{"Star", "a*", false, false},
                      NameCase{"Question", "a?", false, false},
                      NameCase{"Quote", "a\"b", false, false},
                      NameCase{"Angles", "<a>", false, false},
                      NameCase{"Bar", "a|b", false, false},
                      NameCase{"Tab", "a\tb", false, false},
                      NameCase{"Delete", "a\x7F", false, false},
                      NameCase{"Empty", "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The extension matches in either case and the names come back normalised, so "BOB.vxr" gives
// "Bob". Left out are other extensions, the "anna.vxr.~new" file, the name with a leading dot, and
// a directory that merely looks like a data file.
TEST(ListUsers, GivesTheNormalisedNamesOfOrdinaryDataFiles) {
  ScratchDirectory dir;
  dir.Write("anna.vxr");
  dir.Write("BOB.vxr");
  dir.Write("carl.VXR");
  dir.Write("notes.txt");
  dir.Write("anna.vxr.~new");
  dir.Write(".hidden.vxr");
  dir.MakeDirectory("folder.vxr");
  EXPECT_EQ(ListUsers(dir.Path()), (std::vector<std::string>{"Anna", "Bob", "Carl"}));
}

// A missing directory is an empty list, not an exception.
TEST(ListUsers, MissingDirectoryGivesNone) {
  ScratchDirectory dir;
  EXPECT_TRUE(ListUsers(dir / "missing").empty());
}

TEST(IsValidUserName, TrueWhenTheProbeFileCanBeMadeAndLeavesNothing) {
  ScratchDirectory dir;
  EXPECT_TRUE(IsValidUserName("anna", dir.Path()));
  // The probe really creates a file, so it has to remove it again; a leftover would stay in the
  // users directory.
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The directory exists and is writable here, so the refusal comes from the name itself.
TEST(IsValidUserName, FalseForRefusedNamesWithoutTouchingTheDisk) {
  ScratchDirectory dir;
  for (const char* name : {"j.doe", "a/b", "a\\b", "c:x", "a\x01"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsValidUserName(name, dir.Path()));
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The name is the one accepted above; what fails is making the probe file.
TEST(IsValidUserName, FalseWhenTheUsersDirectoryIsMissing) {
  ScratchDirectory dir;
  EXPECT_FALSE(IsValidUserName("anna", dir / "missing"));
}

}  // namespace
}  // namespace vx
