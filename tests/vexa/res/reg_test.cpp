#include "vexa/res/reg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ka/base/stream.h"
#include "ka/debug.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/vxr1_bytes.h"
#include "vexa/res/user_data_file.h"

namespace vx {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
using vexa_test::Vxr1Bytes;
namespace fs = std::filesystem;

// Collects names by index, so a comparison with the result checks the order as well as the
// content.
std::vector<std::string> Names(const TVxRegItems& items) {
  std::vector<std::string> names;
  for (int i = 0; i < items.Count(); ++i) names.push_back(items.Items(i).name);
  return names;
}

// Names sort by unsigned byte value: "A" is 0x41, "_" 0x5F, "a" 0x61, and 0xE9 comes last. A
// comparison of signed chars would put 0xE9 first.
TEST(RegItems, KeepOrdinalCaseSensitiveOrder) {
  TVxRegItems items;
  for (const char* name : {"b", "a", "\xE9", "A", "_x", "ab"}) items.Add({name, "S", "v"});
  EXPECT_EQ(Names(items), (std::vector<std::string>{"A", "_x", "a", "ab", "b", "\xE9"}));
}

// The third Add finds "a" at index 0 and overwrites both type and value there, so the count stays
// at 2.
TEST(RegItems, AddReplacesTheSameExactNameInPlace) {
  TVxRegItems items;
  items.Add({"a", "S", "1"});
  items.Add({"b", "S", "2"});
  items.Add({"a", "B", "0"});
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Items(0).type, "B");
  EXPECT_EQ(items.Items(0).value, "0");
}

// On a miss, index receives the place where the name would keep the list sorted: "e" belongs
// between "d" at 1 and "f" at 2, hence 2, while "D" (0x44) sorts before "b" (0x62), hence 0.
// IndexOf reports a miss as -1 instead.
TEST(RegItems, FindGivesTheMatchOrTheInsertionPoint) {
  TVxRegItems items;
  for (const char* name : {"b", "d", "f"}) items.Add({name, "S", ""});
  int index = -1;
  EXPECT_TRUE(items.Find("d", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(items.Find("e", index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(items.Find("D", index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(items.IndexOf("f"), 2);
  EXPECT_EQ(items.IndexOf("g"), -1);
}

// Gives each test its own directory, with anna.vxr as the store's file; nothing exists there until
// a test or a store writes it.
class RegFile : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "anna.vxr"; }
  void WriteFile(const Vxr1Bytes& bytes) const { dir_.Write("anna.vxr", bytes.Bytes()); }
  std::string FileBytes() const { return ReadWholeFile(Path()); }

  ScratchDirectory dir_;
};

// The items are set in the order b, a, B but must be written sorted, and a true Boolean is stored
// as type "B" with the text "1".
TEST_F(RegFile, SaveWritesTheMagicTheCountAndSortedRecords) {
  TVxReg store(Path());
  store.SetStr("b", "2");
  store.SetBool("a", true);
  store.SetStr("B", "");
  EXPECT_EQ(FileBytes(), Vxr1Bytes()
                             .Magic()
                             .Int(3)
                             .Record("B", "S", "")
                             .Record("a", "B", "1")
                             .Record("b", "S", "2")
                             .Bytes());
}

// Strings must be stored by length, not ended by a marker: names and values may hold any byte,
// including NUL.
TEST_F(RegFile, ItemsReadBackWithEveryByteIntact) {
  std::string allBytes;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  {
    // The inner scope ends the first store before the second one opens, so what is read back can
    // only come from the file.
    TVxReg store(Path());
    store.SetStr(allBytes, allBytes);
    store.SetStr("second", std::string(3, '\0'));
  }
  TVxReg reloaded(Path());
  ASSERT_EQ(reloaded.Items().Count(), 2);
  EXPECT_EQ(reloaded.GetStr(allBytes, "missing"), allBytes);
  EXPECT_EQ(reloaded.GetStr("second", "missing"), std::string(3, '\0'));
}

// The store is opened as "anna.vxr" while the disk holds "Anna.VXR". A save must go back to the
// existing spelling; otherwise a case-sensitive file system would end up with two files for one
// learner.
TEST_F(RegFile, FileIsFoundWithoutRegardToCaseAndKeptUnderItsName) {
  dir_.Write("Anna.VXR", Vxr1Bytes().Magic().Int(1).Record("k", "S", "old").Bytes());
  TVxReg store(dir_ / "anna.vxr");
  EXPECT_EQ(store.GetStr("k", ""), "old");
  store.SetStr("k", "new");
  EXPECT_FALSE(fs::exists(dir_ / "anna.vxr"));
  EXPECT_EQ(TVxReg(dir_ / "Anna.VXR").GetStr("k", ""), "new");
}

// A missing file is no error, unlike an empty one, which fails with a read error in the damage
// table below.
TEST_F(RegFile, MissingFileGivesAnEmptyStoreAndNoFileUntilASet) {
  TVxReg store(Path());
  EXPECT_EQ(store.Items().Count(), 0);
  EXPECT_FALSE(fs::exists(Path()));
}

// The current directory moves into the scratch directory so that a file created under a relative
// or empty name would show up there. DeleteMatching with two empty strings removes both items,
// which would be a reason to save in a store with a file.
TEST_F(RegFile, MemoryStoreNeverCreatesAFile) {
  std::string previous = plat::CurrentDirectory();
  ASSERT_TRUE(plat::SetCurrentDirectory(dir_.Path()));
  TVxReg store;
  store.SetStr("a", "1");
  store.SetBool("b", true);
  store.DeleteMatching("", "");
  // The current directory belongs to the whole process, so it is put back before later tests run.
  plat::SetCurrentDirectory(previous);
  EXPECT_TRUE(fs::is_empty(dir_.Path()));
}

// A set changes memory first and then replaces the file as a whole. When the replacement fails,
// the exception reaches the caller, the old file stays intact and memory is ahead of the disk.
TEST_F(RegFile, FailedSaveKeepsThePreviousFileAndTheNewValueInMemory) {
  TVxReg store(Path());
  store.SetStr("k", "old");
  std::string before = FileBytes();
  // A directory where the save writes its new file makes the replacement fail.
  dir_.MakeDirectory("anna.vxr" + std::string(plat::kReplaceTempSuffix));
  EXPECT_THROW(store.SetStr("k", "new"), ka::Exception);
  EXPECT_EQ(store.GetStr("k", ""), "new");
  EXPECT_EQ(FileBytes(), before);
}

// Duplicates collapse while loading, type included: the surviving item is "B" with "1", so GetBool
// gives true despite the default of false.
TEST_F(RegFile, LaterRecordOfTheSameNameWins) {
  WriteFile(Vxr1Bytes().Magic().Int(2).Record("k", "S", "first").Record("k", "B", "1"));
  TVxReg store(Path());
  EXPECT_EQ(store.Items().Count(), 1);
  EXPECT_TRUE(store.GetBool("k", false));
}

// The count decides how many records are read; the third one here is trailing data and causes no
// error.
TEST_F(RegFile, RecordsBeyondTheCountAreIgnored) {
  WriteFile(Vxr1Bytes().Magic().Int(2).Record("a", "S", "1").Record("b", "S", "2").Record(
      "c", "S", "3"));
  EXPECT_EQ(Names(TVxReg(Path()).Items()), (std::vector<std::string>{"a", "b"}));
}

// Loading sorts the records and accepts unknown types unchanged. A typed read needs an exact type
// match, so "Boolean" does not pass for "B" and GetBool falls back to its default.
TEST_F(RegFile, RecordsInAnyOrderAndOfAnyTypeLoad) {
  WriteFile(Vxr1Bytes().Magic().Int(3).Record("z", "X", "x").Record("a", "", "e").Record(
      "m", "Boolean", "1"));
  TVxReg store(Path());
  EXPECT_EQ(Names(store.Items()), (std::vector<std::string>{"a", "m", "z"}));
  EXPECT_EQ(store.Get("z", "X", "default"), "x");
  EXPECT_EQ(store.Get("a", "", "default"), "e");
  EXPECT_EQ(store.GetStr("z", "default"), "default");
  EXPECT_FALSE(store.GetBool("m", false));
}

// A count of -5 loads nothing even though a record follows it.
TEST_F(RegFile, CountOfZeroOrBelowAndLengthsOfZeroOrBelowReadAsEmpty) {
  WriteFile(Vxr1Bytes().Magic().Int(-5).Record("a", "S", "1"));
  EXPECT_EQ(TVxReg(Path()).Items().Count(), 0);
  // After the name come a type length of -1 and a value length of 0; both give an empty string.
  WriteFile(Vxr1Bytes().Magic().Int(1).String("k").Int(-1).Int(0));
  TVxReg store(Path());
  ASSERT_EQ(store.Items().Count(), 1);
  EXPECT_EQ(store.Items().Items(0).type, "");
  EXPECT_EQ(store.Items().Items(0).value, "");
}

struct DamageCase {
  const char* name;
  std::string bytes;
  bool corrupt;  // the store's own error; otherwise the stream's read error
};

// RegFile already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RegDamagedFile : public RegFile, public ::testing::WithParamInterface<DamageCase> {};

// The two kinds of failure have different exception types, and neither may alter the file.
TEST_P(RegDamagedFile, FailsAndLeavesTheFileAsItWas) {
  dir_.Write("anna.vxr", GetParam().bytes);
  if (GetParam().corrupt) {
    // A try block is used because the message is checked too. ADD_FAILURE does not return, so the
    // file comparison at the end still runs.
    try {
      TVxReg store(Path());
      ADD_FAILURE() << "loaded";
    } catch (const EVxReg& error) {
      EXPECT_EQ(error.Message(), kCorruptUserDataText);
    }
  } else {
    EXPECT_THROW(TVxReg store(Path()), ka::EReadError);
  }
  EXPECT_EQ(FileBytes(), GetParam().bytes);
}

// The magic can only be judged once it has been read in full: "VXR2" is corrupt, but "VXR" is a
// read error. The huge length and the huge count must fail when the data runs out: in the last
// case one complete empty record is followed by the end of the file, although the count promises
// 0x7FFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Table, RegDamagedFile,
    ::testing::Values(
        DamageCase{"OtherMagic", Vxr1Bytes().Magic("VXR2").Int(0).Bytes(), true},
        DamageCase{"ArchiveMagic", Vxr1Bytes().Magic("ARK2").Int(0).Bytes(), true},
        DamageCase{"Empty", "", false},
        DamageCase{"ShortMagic", "VXR", false},
        DamageCase{"NoCount", Vxr1Bytes().Magic().Raw("\x01\x00").Bytes(), false},
        DamageCase{"CountBeyondTheRecords",
                   Vxr1Bytes().Magic().Int(3).Record("a", "S", "1").Bytes(), false},
        DamageCase{"LengthBeyondTheFile",
                   Vxr1Bytes().Magic().Int(1).Int(0x7FFFFFFF).Raw("abc").Bytes(), false},
        DamageCase{"ValueCut", Vxr1Bytes().Magic().Int(1).String("a").String("S").Int(5).Raw(
                                   "ab").Bytes(),
                   false},
        DamageCase{"HugeCountOfEmptyRecords",
                   Vxr1Bytes().Magic().Int(0x7FFFFFFF).Int(0).Int(0).Int(0).Bytes(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts the file at each size from 0 to one byte short. Even a cut exactly between the two records
// must fail, since the count still says 2. Loading the whole file afterwards shows that the cuts
// caused the errors.
TEST_F(RegFile, EveryTruncationOfAValidFileFailsWithTheReadError) {
  std::string whole = Vxr1Bytes()
                          .Magic()
                          .Int(2)
                          .Record("name", "S", "value")
                          .Record("other", "B", "1")
                          .Bytes();
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    dir_.Write("anna.vxr", whole.substr(0, size));
    EXPECT_THROW(TVxReg store(Path()), ka::EReadError);
  }
  dir_.Write("anna.vxr", whole);
  EXPECT_EQ(TVxReg(Path()).Items().Count(), 2);
}

// The eight bytes of "garbage!" are enough to read a magic, so this fails as corrupt. A failed
// load must not have cleared the current items beforehand.
TEST_F(RegFile, FailedReloadKeepsTheItemsInMemory) {
  TVxReg store(Path());
  store.SetStr("k", "v");
  dir_.Write("anna.vxr", "garbage!");
  EXPECT_THROW(store.Load(), EVxReg);
  EXPECT_EQ(store.GetStr("k", ""), "v");
}

struct BoolCase {
  const char* name;
  const char* type;
  const char* value;
  bool defaultValue;
  bool expected;
};

class RegGetBool : public ::testing::TestWithParam<BoolCase> {};

// Set stores type and value as given, so the test can create items that SetBool would not write.
TEST_P(RegGetBool, AcceptsOnlyBooleanItemsOfOneOrZero) {
  TVxReg store;
  store.Set("k", GetParam().type, GetParam().value);
  EXPECT_EQ(store.GetBool("k", GetParam().defaultValue), GetParam().expected);
}

// The defaults are picked to expose a lax reading. "Ten" expects false, which a check of the first
// character alone would turn into true; "Yes" expects true, which treating anything but "1" as
// false would break.
INSTANTIATE_TEST_SUITE_P(
    Table, RegGetBool,
    ::testing::Values(BoolCase{"One", "B", "1", false, true},
                      BoolCase{"Zero", "B", "0", true, false},
                      BoolCase{"StringOne", "S", "1", false, false},
                      BoolCase{"StringZero", "S", "0", true, true},
                      BoolCase{"Yes", "B", "yes", true, true},
                      BoolCase{"Ten", "B", "10", false, false},
                      BoolCase{"Empty", "B", "", true, true},
                      BoolCase{"LowerCaseType", "b", "1", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reg, MissingItemGivesTheDefault) {
  TVxReg store;
  EXPECT_TRUE(store.GetBool("none", true));
  EXPECT_EQ(store.GetStr("none", "dflt"), "dflt");
  EXPECT_EQ(store.Get("none", "S", "d"), "d");
}

// A name holds one item whatever its type, so the string takes the Boolean's place instead of
// standing beside it.
TEST(Reg, SetReplacesTheTypeToo) {
  TVxReg store;
  store.SetBool("k", true);
  store.SetStr("k", "text");
  ASSERT_EQ(store.Items().Count(), 1);
  EXPECT_EQ(store.Items().Items(0).type, kStringType);
  EXPECT_TRUE(store.GetBool("k", true));  // no longer a Boolean item
}

// Item names differ by case, unlike the store's file name, which is matched without regard to
// case.
TEST(Reg, NamesAreCaseSensitive) {
  TVxReg store;
  store.SetStr("a", "lower");
  store.SetStr("A", "upper");
  EXPECT_EQ(store.GetStr("a", ""), "lower");
  EXPECT_EQ(store.GetStr("A", ""), "upper");
}

// The names in left must be listed in the store's sort order, because they are compared with
// Names().
struct DeleteCase {
  const char* name;
  const char* prefix;
  const char* suffix;
  std::vector<std::string> left;
};

class RegDeleteMatching : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(RegDeleteMatching, DeletesNamesWithThePrefixAndTheSuffix) {
  TVxReg store;
  for (const char* name : {"_a_pos", "_pos", "a_pos", "_A_POS", "_pos_x", "_"}) {
    store.SetStr(name, "v");
  }
  store.DeleteMatching(GetParam().prefix, GetParam().suffix);
  EXPECT_EQ(Names(store.Items()), GetParam().left);
}

// In the first case "_pos" is deleted although its single underscore serves both the prefix "_"
// and the suffix "_pos": the two may overlap. "_A_POS" stays because matching respects case. With
// the suffix "x_pos", names such as "_" are shorter than the suffix and must count as no match.
INSTANTIATE_TEST_SUITE_P(
    Table, RegDeleteMatching,
    ::testing::Values(
        DeleteCase{"PrefixAndSuffix", "_", "_pos", {"_", "_A_POS", "_pos_x", "a_pos"}},
        DeleteCase{"SuffixOnly", "", "_pos", {"_", "_A_POS", "_pos_x"}},
        DeleteCase{"PrefixOnly", "_p", "", {"_", "_A_POS", "_a_pos", "a_pos"}},
        DeleteCase{"NameShorterThanTheSuffix", "", "x_pos", {"_", "_A_POS", "_a_pos", "_pos", "_pos_x", "a_pos"}},
        DeleteCase{"Everything", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Removing the last item leaves a file with the magic and a count of zero; the file itself is not
// deleted.
TEST_F(RegFile, DeletingEverythingSavesAnEmptyFile) {
  TVxReg store(Path());
  store.SetStr("a", "1");
  store.DeleteMatching("", "");
  EXPECT_EQ(FileBytes(), Vxr1Bytes().Magic().Int(0).Bytes());
}

// Foreign content is put on disk so that an unneeded save would be visible as an overwrite.
TEST_F(RegFile, DeletingNothingDoesNotSave) {
  TVxReg store(Path());
  store.SetStr("a", "1");
  dir_.Write("anna.vxr", "changed on disk");
  store.DeleteMatching("b", "");
  EXPECT_EQ(FileBytes(), "changed on disk");
}

class RegDump : public ::testing::Test {
 protected:
  // Developer mode is process-wide state and would otherwise carry over into later tests.
  void TearDown() override { ka::SetDeveloperModeForTesting(false); }
  std::string Log() const { return ReadWholeFile(state_ / "vexa/vexa.log"); }

  // state_ must be declared before stateHome_, which takes its path; destruction then runs in
  // reverse, with the directory going last.
  ScratchDirectory state_;
  ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

// Messages come in sort order, so "done" precedes "name" although it was set later. Lines end with
// "\n" on stderr but "\r\n" in the log.
TEST_F(RegDump, SendsOneMessagePerItemInDeveloperMode) {
  ka::SetDeveloperModeForTesting(true);
  TVxReg store;
  store.SetStr("name", "Anna");
  store.SetBool("done", true);
  ::testing::internal::CaptureStderr();
  store.Dump();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "done='1'\nname='Anna'\n");
  EXPECT_NE(Log().find("done='1'\r\n"), std::string::npos);
  EXPECT_NE(Log().find("name='Anna'\r\n"), std::string::npos);
}

// An empty store still sends one message, so a dump can be told apart from no dump at all.
TEST_F(RegDump, SendsNoneForAnEmptyStore) {
  ka::SetDeveloperModeForTesting(true);
  ::testing::internal::CaptureStderr();
  TVxReg().Dump();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "(None)\n");
}

// Outside developer mode the log file must not even be created.
TEST_F(RegDump, SendsNothingOutsideDeveloperMode) {
  ka::SetDeveloperModeForTesting(false);
  TVxReg store;
  store.SetStr("name", "Anna");
  ::testing::internal::CaptureStderr();
  store.Dump();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(fs::exists(state_ / "vexa/vexa.log"));
}

}  // namespace
}  // namespace vx
