/*
 * Lays out small course trees in a scratch directory, calls CreateArchiveSet with a program path
 * inside them and checks which parts the set holds and in what order. The written parts carry a
 * "part.txt" with their own name, so opening that item through the set tells which part won. File
 * parts are looked for beside the program; directory parts are looked for beside an image folder
 * that holds the program. Dialogs go to a recorder, which supplies the scripted answer when both
 * kinds exist and otherwise shows that nothing was asked.
 */
#include "vexa/res/archive_discovery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ka/ark_reader.h"
#include "support/ark_writer.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ArkWriter;
using vexa_test::ScratchDirectory;

// The count that Read returns is not looked at: a short read leaves zero bytes at the end and the
// comparison fails on them.
std::string ReadWhole(ka::Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// Index order runs from the base part to the newest patch, so the last path is the first to be
// searched.
std::vector<std::string> PartPaths(const TVxMultiVxa& set) {
  std::vector<std::string> paths;
  for (int i = 0; i < set.PartCount(); ++i) paths.push_back(set.Part(i).PartPath());
  return paths;
}

class ArchiveDiscoveryTest : public ::testing::Test {
 protected:
  // An archive part whose "part.txt" names it and whose own item is "<name>.only".
  void WriteArchive(const std::string& relative) {
    // "Course/kolt.x01" gives "kolt.x01". Without a slash, npos + 1 wraps to 0 and the whole
    // string is the name.
    std::string name = relative.substr(relative.rfind('/') + 1);
    scratch_.Write(relative, ArkWriter(2).Add("part.txt", name).Add(name + ".only", "x").Bytes());
  }
  void WriteDirectoryPart(const std::string& relative) {
    scratch_.Write(relative + "/part.txt", relative.substr(relative.rfind('/') + 1));
  }

  ScratchDirectory scratch_;
  plat::RecordingDialogs dialogs_;
};

TEST_F(ArchiveDiscoveryTest, FilePartsBesideTheProgramAreAddedInOrderAndTheNewestWins) {
  // Four of these must be left out: x00, x1a and x123 are not accepted as patch numbers, and
  // other.vxa has a different stem.
  for (const char* name : {"kolt.vxa", "kolt.x00", "kolt.x01", "kolt.x02", "kolt.x1a", "kolt.x123", "other.vxa"}) {
    WriteArchive(std::string("Course/") + name);
  }
  auto set = CreateArchiveSet(scratch_ / "Course/kolt", dialogs_);
  EXPECT_EQ(PartPaths(*set), (std::vector<std::string>{scratch_ / "Course/kolt.vxa", scratch_ / "Course/kolt.x01",
                                                       scratch_ / "Course/kolt.x02"}));
  EXPECT_EQ(ReadWhole(*set->OpenStream("part.txt")), "kolt.x02");
  EXPECT_TRUE(set->Contains("kolt.vxa.only"));
  // The ".only" items show whether a part was added at all, even where a newer part hides its
  // "part.txt".
  EXPECT_FALSE(set->Contains("kolt.x00.only"));
  // A directory part claims this probe name and an archive file does not, so false here means that
  // the set has no directory part.
  EXPECT_FALSE(set->Contains("<DIRVXA_TEST>"));
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(ArchiveDiscoveryTest, AProgramWithAnExtensionLooksForItsOwnStem) {
  WriteArchive("Course/kolt.vxa");
  auto set = CreateArchiveSet(scratch_ / "Course/kolt.exe", dialogs_);
  EXPECT_EQ(PartPaths(*set), (std::vector<std::string>{scratch_ / "Course/kolt.vxa"}));
}

TEST_F(ArchiveDiscoveryTest, NamesMatchWithoutRegardToCaseAndKeepTheirCaseOnDisk) {
  WriteArchive("Course/KOLT.VXA");
  WriteArchive("Course/Kolt.X01");
  auto set = CreateArchiveSet(scratch_ / "Course/kolt", dialogs_);
  EXPECT_EQ(PartPaths(*set), (std::vector<std::string>{scratch_ / "Course/KOLT.VXA", scratch_ / "Course/Kolt.X01"}));
  EXPECT_TRUE(set->HasPartWithExt("x01"));
}

TEST_F(ArchiveDiscoveryTest, PatchPartsWithoutTheBasePartGiveAnEmptySet) {
  WriteArchive("Course/kolt.x01");
  WriteArchive("Course/kolt.x02");
  auto set = CreateArchiveSet(scratch_ / "Course/kolt", dialogs_);
  // The result is still a usable set, not null; the failure comes when an item is opened.
  EXPECT_EQ(set->PartCount(), 0);
  EXPECT_THROW(set->OpenStream("part.txt"), ka::EResourceNotFound);
}

TEST_F(ArchiveDiscoveryTest, AProgramInAnImageFolderUsesDirectoryPartsBesideTheFolder) {
  // The stem comes from the folder, not the program: "Course.IMG" leads to "course.vxa" and
  // "course.x01", whatever the case.
  WriteDirectoryPart("Data/course.vxa");
  WriteDirectoryPart("Data/course.x01");
  scratch_.Write("Data/Course.IMG/kolt");
  auto set = CreateArchiveSet(scratch_ / "Data/Course.IMG/kolt", dialogs_);
  EXPECT_EQ(PartPaths(*set), (std::vector<std::string>{scratch_ / "Data/course.vxa", scratch_ / "Data/course.x01"}));
  EXPECT_EQ(ReadWhole(*set->OpenStream("part.txt")), "course.x01");
  EXPECT_TRUE(set->Contains("<DIRVXA_TEST>"));
  // No such file exists. Both directory parts claim the probe, and the newest one forms the path.
  EXPECT_EQ(set->GetLocation("<DIRVXA_TEST>"), scratch_ / "Data/course.x01/<DIRVXA_TEST>");
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(ArchiveDiscoveryTest, AFileBesideTheImageFolderIsNoDirectoryPart) {
  // A plain file under the directory part's name does not count, so one kind remains and no
  // question is needed.
  scratch_.Write("Data/course.vxa", "not a directory");
  WriteArchive("Data/Course.img/kolt.vxa");
  auto set = CreateArchiveSet(scratch_ / "Data/Course.img/kolt", dialogs_);
  EXPECT_EQ(PartPaths(*set), (std::vector<std::string>{scratch_ / "Data/Course.img/kolt.vxa"}));
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

struct ChoiceCase {
  const char* label;
  int answer;
  std::vector<std::string> parts;  // relative to the scratch directory
};

class ArchiveKindChoiceTest : public ArchiveDiscoveryTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ArchiveKindChoiceTest, BothKindsPresentAsksWhichToUse) {
  WriteDirectoryPart("Data/course.vxa");
  WriteArchive("Data/Course.img/kolt.vxa");
  // The answer must be set beforehand, because the question is asked inside CreateArchiveSet.
  dialogs_.AnswerChoice(GetParam().answer);
  auto set = CreateArchiveSet(scratch_ / "Data/Course.img/kolt", dialogs_);
  std::vector<std::string> expected;
  for (const std::string& part : GetParam().parts) expected.push_back(scratch_ / part);
  EXPECT_EQ(PartPaths(*set), expected);
  // A fatal check, since the next line indexes the first box.
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  const plat::RecordedBox& box = dialogs_.Boxes()[0];
  EXPECT_EQ(box.call, plat::BoxCall::Choice);
  EXPECT_EQ(box.text, "Use .vxa-directories or .vxa-files?\r\n");
  EXPECT_EQ(box.caption, "Confirm");
  EXPECT_EQ(box.buttons, "&Directories|&Files");
  EXPECT_EQ(box.position, plat::BoxPosition::ScreenCenter);
}

// Answer 11 takes the directories and 12 the files. Closing the box with 0 gives an empty set, not
// a default kind.
INSTANTIATE_TEST_SUITE_P(Answers, ArchiveKindChoiceTest,
                         ::testing::Values(ChoiceCase{"Directories", 11, {"Data/course.vxa"}},
                                           ChoiceCase{"Files", 12, {"Data/Course.img/kolt.vxa"}},
                                           ChoiceCase{"Closed", 0, {}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ArchiveDiscoveryTest, ADamagedArchiveRaisesTheReadersError) {
  WriteArchive("Course/kolt.vxa");
  // The base part is intact and the patch ends after five bytes. One bad part makes the whole call
  // throw, so the caller gets no partial set.
  scratch_.Write("Course/kolt.x01", "ARK2\x07");
  try {
    CreateArchiveSet(scratch_ / "Course/kolt", dialogs_);
    FAIL() << "created";
  } catch (const ka::Exception& e) {
    EXPECT_EQ(e.Message(), "Error #2719");
  }
}

}  // namespace
}  // namespace vx
