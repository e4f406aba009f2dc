/*
 * Puts the two kinds of archive part, one over a directory and one over a single ARK file, through
 * the same lookups, listings and opens. Both match names without regard to case and report the
 * spelling on disk. They differ in the probe name, which the directory part alone claims, and in
 * locations: a real file path for one, archive path plus offset and size for the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ka/ark_reader.h"
#include "platform/fs/file_stream.h"
#include "support/ark_writer.h"
#include "support/scratch_directory.h"
#include "vexa/res/dir_vxa.h"
#include "vexa/res/file_vxa.h"

namespace vx {
namespace {

using vexa_test::ArkWriter;
using vexa_test::ScratchDirectory;

std::string ReadWhole(ka::Stream& stream) {
  std::string bytes(static_cast<size_t>(stream.Size()), '\0');
  // Cutting to the count read makes a short read show up as a shorter string.
  bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
  return bytes;
}

class DirVxaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("course.vxa/Intro.JPG", "jpeg bytes");
    scratch_.Write("course.vxa/pics/ball.bmp", "bmp bytes");
    // A real file just outside the part, so that refusing "..\\secret.txt" cannot be mistaken for
    // a plain miss.
    scratch_.Write("secret.txt", "outside");
  }

  ScratchDirectory scratch_;
  // Built before SetUp writes the files, so the constructor must not need the directory to exist.
  // It has to follow scratch_, whose path it uses.
  TVxDirVxa part_{scratch_ / "course.vxa/"};
};

TEST_F(DirVxaTest, KeepsItsPathWithoutTheTrailingDelimiter) {
  EXPECT_EQ(part_.PartPath(), scratch_ / "course.vxa");
  EXPECT_EQ(TVxDirVxa(scratch_ / "course.vxa\\").PartPath(), scratch_ / "course.vxa");
}

struct ContainsCase {
  const char* label;
  const char* name;
  bool contained;
};

class DirVxaContainsTest : public DirVxaTest, public ::testing::WithParamInterface<ContainsCase> {};

TEST_P(DirVxaContainsTest, HoldsFilesOfItsDirectoryOnly) { EXPECT_EQ(part_.Contains(GetParam().name), GetParam().contained); }

// Folder names are matched like file names: "PICS\\Ball.bmp" finds pics/ball.bmp. A folder itself
// is not an item, and neither are the empty name or paths that lead outside.
INSTANTIATE_TEST_SUITE_P(
    Names, DirVxaContainsTest,
    ::testing::Values(ContainsCase{"ExactCase", "Intro.JPG", true}, ContainsCase{"OtherCase", "intro.jpg", true},
                      ContainsCase{"InSubFolder", "PICS\\Ball.bmp", true}, ContainsCase{"Probe", "<DIRVXA_TEST>", true},
                      ContainsCase{"Empty", "", false}, ContainsCase{"Missing", "outro.jpg", false},
                      ContainsCase{"ADirectory", "pics", false}, ContainsCase{"Parent", "..\\secret.txt", false},
                      ContainsCase{"Absolute", "/etc/passwd", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DirVxaTest, LocationIsTheRealFileOnDisk) {
  EXPECT_EQ(part_.GetLocation("INTRO.jpg"), scratch_ / "course.vxa/Intro.JPG");
  EXPECT_EQ(part_.GetLocation("<DIRVXA_TEST>"), scratch_ / "course.vxa/<DIRVXA_TEST>");
  EXPECT_EQ(part_.GetLocation("missing.jpg"), "");
}

TEST_F(DirVxaTest, ListsFilesAndFolders) {
  std::vector<std::string> names = part_.ListNames();
  // Directory order is unspecified, hence the sort. The listing stays on the top level: "pics"
  // appears, its ball.bmp does not.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Intro.JPG", "pics"}));
}

TEST_F(DirVxaTest, OpensFilesWithoutRegardToCase) {
  EXPECT_EQ(ReadWhole(*part_.OpenStream("intro.jpg")), "jpeg bytes");
  EXPECT_THROW(part_.OpenStream("missing.jpg"), plat::EFOpenError);
  // The file exists, yet the name is refused before any open; a name that is merely missing gives
  // the file system's open error instead.
  EXPECT_THROW(part_.OpenStream("..\\secret.txt"), ka::EResourceNotFound);
}

class FileVxaTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch_;
};

TEST_F(FileVxaTest, OpensItemsAndGivesTheirLocation) {
  ArkWriter writer(3);
  writer.Add("intro.jpg", "jpeg bytes").Add("Voice.ogg", "ogg bytes");
  writer.WriteFile(scratch_ / "kolt.vxa");
  TVxFileVxa part(scratch_ / "KOLT.VXA");
  EXPECT_EQ(part.PartPath(), scratch_ / "kolt.vxa");
  EXPECT_TRUE(part.Contains("INTRO.JPG"));
  EXPECT_FALSE(part.Contains("<DIRVXA_TEST>"));
  EXPECT_EQ(part.ListNames(), (std::vector<std::string>{"intro.jpg", "Voice.ogg"}));
  EXPECT_EQ(ReadWhole(*part.OpenStream("intro.jpg")), "jpeg bytes");
  EXPECT_EQ(ReadWhole(*part.OpenStream("voice.ogg")), "ogg bytes");
  // The writer knows where it put the bytes, so the expected offset follows any change in the
  // layout.
  const ArkWriter::Entry& voice = writer.Entries()[1];
  EXPECT_EQ(part.GetLocation("voice.ogg"),
            scratch_ / "kolt.vxa@" + std::to_string(voice.offset) + "," + std::to_string(voice.size));
  EXPECT_EQ(part.GetLocation("missing.ogg"), "");
}

TEST_F(FileVxaTest, AnUnreadableArchiveRaisesItsError) {
  EXPECT_THROW(TVxFileVxa(scratch_ / "missing.vxa"), plat::EFOpenError);
  try {
    TVxFileVxa(scratch_.Write("zip.vxa", std::string("PK\x03\x04rest", 8)));
    FAIL() << "opened";
  } catch (const ka::Exception& e) {
    // The number is the first four bytes read as little-endian: 50 4B 03 04 becomes $04034B50.
    EXPECT_EQ(e.Message(), "Unknown file format ($04034B50)");
  }
}

}  // namespace
}  // namespace vx
