/*
 * Covers the stamp a build carries at the end of its program file and the comparison that uses it.
 * A time becomes a count of days with a fraction, AppendBuildStamp puts it behind the program
 * bytes and ReadBuildStamp gets it back, or nothing. IsNewerBuildAvailable then compares the
 * stamps of two files.
 */
#include "vexa/shell/build_stamp.h"

#include <gtest/gtest.h>

#include "ka/debug.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/shell/newer_build.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

struct DateCase {
  const char* name;
  plat::LocalDateTime time;
  double days;
};

class DaysSince1899Cases : public ::testing::TestWithParam<DateCase> {};

TEST_P(DaysSince1899Cases, CountFromTheThirtiethOfDecember1899) {
  EXPECT_DOUBLE_EQ(DaysSince1899(GetParam().time), GetParam().days);
}

// The time of day is the fraction: noon adds 0.5 and 18:00 adds 0.75. 1 January 1900 is 2 because
// day 0 is 30 December 1899.
INSTANTIATE_TEST_SUITE_P(Dates, DaysSince1899Cases,
                         ::testing::Values(DateCase{"DayZero", {1899, 12, 30, 0, 0, 0, 0}, 0.0},
                                           DateCase{"FirstOf1900", {1900, 1, 1, 0, 0, 0, 0}, 2.0},
                                           DateCase{"Before", {1899, 12, 29, 0, 0, 0, 0}, -1.0},
                                           DateCase{"Millennium", {2000, 1, 1, 0, 0, 0, 0}, 36526.0},
                                           DateCase{"NoonOfALeapDay", {2024, 2, 29, 12, 0, 0, 0}, 45351.5},
                                           DateCase{"SixInTheEvening", {1970, 1, 1, 18, 0, 0, 0}, 25569.75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BuildStamp, AppendedStampReadsBack) {
  ScratchDirectory dir;
  // The literal is split after \x7f because the E would otherwise be read as another hex digit.
  // The explicit 18 is that byte plus 17 characters.
  const std::string program = dir.Write("kolt", std::string("\x7f" "ELF program bytes", 18));
  AppendBuildStamp(program, 45351.5);
  EXPECT_EQ(ReadBuildStamp(program), 45351.5);
  const std::string bytes = vexa_test::ReadWholeFile(program);
  ASSERT_EQ(bytes.size(), 18u + kBuildStampSize);
  EXPECT_EQ(bytes.substr(18, 4), "\x7c\xef\x03\x7a");
}

TEST(BuildStamp, FilesWithoutAStampHaveNone) {
  ScratchDirectory dir;
  EXPECT_EQ(ReadBuildStamp(dir / "missing"), std::nullopt);
  // Marker and seven characters make 11 bytes, one too few for a stamp; the next file is long
  // enough but has no marker.
  EXPECT_EQ(ReadBuildStamp(dir.Write("short", "\x7c\xef\x03\x7a" "1234567")), std::nullopt);
  EXPECT_EQ(ReadBuildStamp(dir.Write("unmarked", "0123456789abcdef")), std::nullopt);
  EXPECT_EQ(ReadBuildStamp(dir.MakeDirectory("folder")), std::nullopt);
}

TEST(BuildStamp, MarkerAtExactlyTwelveFromTheEndCounts) {
  ScratchDirectory dir;
  // With no program bytes in front, the file is nothing but the stamp and the marker sits at
  // offset 0.
  const std::string exact = dir.Write("exact", "");
  AppendBuildStamp(exact, 1.25);
  EXPECT_EQ(ReadBuildStamp(exact), 1.25);
}

class NewerBuild : public ::testing::Test {
 protected:
  std::string Stamped(const char* name, double time) {
    const std::string path = dir_.Write(name, "program");
    AppendBuildStamp(path, time);
    return path;
  }
  ScratchDirectory dir_;
};

// A quarter of a day later counts as newer, an equal time does not. A stamp missing on either side
// also means no newer build.
TEST_F(NewerBuild, OnlyALaterStampedBuildIsNewer) {
  const std::string running = Stamped("kolt", 45000.25);
  EXPECT_TRUE(IsNewerBuildAvailable(running, Stamped("later", 45000.5)));
  EXPECT_FALSE(IsNewerBuildAvailable(running, Stamped("same", 45000.25)));
  EXPECT_FALSE(IsNewerBuildAvailable(running, Stamped("earlier", 44999.0)));
  EXPECT_FALSE(IsNewerBuildAvailable(running, dir_.Write("unstamped", "program")));
  EXPECT_FALSE(IsNewerBuildAvailable(dir_.Write("unstamped-running", "program"), Stamped("later2", 45001.0)));
}

TEST_F(NewerBuild, NoticeNamesTheBuildFile) {
  EXPECT_EQ(NewerBuildText("/share/kolt"),
            "Newer version of MORVENTIX is available.\r\n\r\n(Newer MORVENTIX is in file \"/share/kolt\".)");
}

TEST_F(NewerBuild, NoNoticeOutsideDeveloperMode) {
  plat::RecordingDialogs boxes;
  plat::ScopedDialogs scoped(boxes);
  ka::SetDeveloperModeForTesting(false);
  CheckNewerBuild();
  // Takes the forced mode back out, so that it does not carry over into later tests.
  ka::SetDeveloperModeForTesting(std::nullopt);
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace vx
