#include "vexa/res/logger.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock/clock.h"
#include "platform/clock/local_time.h"
#include "vexa/res/user.h"
#include "platform/fs/file_system.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ReadWholeFile;
using vexa_test::ScratchDirectory;
namespace fs = std::filesystem;

// Drives both clocks: the wall clock gives the columns, the tick count the durations.
class SessionLog : public ::testing::Test {
 protected:
  SessionLog() {
    plat::SetLocalNowOverride([this] { return wallClock_; });
    plat::SetTickCountOverride([this] { return ticks_; });
  }
  // The overrides capture this fixture, so they must be cleared before it is gone.
  ~SessionLog() override {
    plat::SetLocalNowOverride({});
    plat::SetTickCountOverride({});
  }

  // Sets the wall clock to 17.12.2004 at that time and the tick count to the same moment.
  void At(int hour, int minute, int second) {
    wallClock_ = plat::LocalDateTime{2004, 12, 17, hour, minute, second, 0};
    // 10:02:30 is 36150 seconds, so the tick count becomes 36150000.
    ticks_ = static_cast<uint32_t>(((hour * 60 + minute) * 60 + second) * 1000);
  }
  void Log(std::string_view event, std::string_view details) {
    logger_.LogEvent(path_, event, details);
  }
  std::string File() const { return ReadWholeFile(path_); }

  ScratchDirectory dir_;
  std::string path_ = dir_ / "Anna.log";
  TVxLogger logger_;
  plat::LocalDateTime wallClock_;
  uint32_t ticks_ = 0;
};

TEST_F(SessionLog, OneSessionWritesTheSceneAndSessionLines) {
  At(10, 0, 0);
  Log(kSceneEvent, "main.sce");
  At(10, 2, 30);
  // Changing scene first closes the old one: its exit row carries the old scene's name and
  // 00:02:30, and the new entry follows with the same time.
  Log(kSceneEvent, "unit1.sce");
  At(10, 5, 0);
  // The last scene began at 10:02:30 and the session at 10:00:00, hence 00:02:30 and 00:05:00 in
  // the closing rows.
  Log(kSceneEvent, "");
  EXPECT_EQ(File(),
            "DATE\tTIME\tSCENE\tEVENT\tDETAILS\r\n"
            "17.12.2004\t10:00:00\t\tSessionStarted\t\r\n"
            "17.12.2004\t10:00:00\tmain.sce\tSceneEntered\tmain.sce\r\n"
            "17.12.2004\t10:02:30\tmain.sce\tSceneExited\t00:02:30\r\n"
            "17.12.2004\t10:02:30\tunit1.sce\tSceneEntered\tunit1.sce\r\n"
            "17.12.2004\t10:05:00\tunit1.sce\tSceneExited\t00:02:30\r\n"
            "17.12.2004\t10:05:00\t\tSessionEnded\t00:05:00\r\n"
            "17.12.2004\t10:05:00\t\t***************\t\r\n");
  EXPECT_EQ(logger_.LastLine(), "17.12.2004\t10:05:00\t\t***************\t\r\n");
}

TEST_F(SessionLog, IsOpenFromTheFirstSceneToTheEmptyName) {
  At(10, 0, 0);
  Log(kSceneEvent, "");
  EXPECT_FALSE(logger_.SessionOpen()) << "a session without scenes ends as it starts";
  Log("Answer", "right");
  EXPECT_FALSE(logger_.SessionOpen());
  Log(kSceneEvent, "main.sce");
  EXPECT_TRUE(logger_.SessionOpen());
  Log(kSceneEvent, "unit1.sce");
  EXPECT_TRUE(logger_.SessionOpen());
  Log(kSceneEvent, "");
  EXPECT_FALSE(logger_.SessionOpen());
}

TEST_F(SessionLog, HeaderOnlyForANewOrEmptyFile) {
  dir_.Write("Anna.log", "");
  At(9, 5, 3);
  Log("Clicked", "ok");
  // An ordinary event outside a session leaves the scene column empty and starts no session.
  EXPECT_EQ(File(), std::string(kSessionLogHeader) + "17.12.2004\t09:05:03\t\tClicked\tok\r\n");
  // The same logger goes on with a file that now has content, so the header depends on the file at
  // each event and not on what the logger wrote before.
  dir_.Write("Anna.log", "earlier\r\n");
  Log("Clicked", "again");
  EXPECT_EQ(File(), "earlier\r\n17.12.2004\t09:05:03\t\tClicked\tagain\r\n");
}

TEST_F(SessionLog, OrdinaryEventsCarryTheCurrentScene) {
  At(8, 0, 0);
  Log("Before", "");
  Log(kSceneEvent, "quiz.sce");
  Log("Answer", "42");
  EXPECT_NE(File().find("\t08:00:00\t\tBefore\t\r\n"), std::string::npos);
  EXPECT_EQ(logger_.LastLine(), "17.12.2004\t08:00:00\tquiz.sce\tAnswer\t42\r\n");
}

TEST_F(SessionLog, SessionEndWithoutASceneStartsAndEndsTheSession) {
  At(11, 0, 0);
  // Ending without a start still writes a complete session, but no scene rows.
  Log(kSceneEvent, "");
  EXPECT_EQ(File(),
            std::string(kSessionLogHeader) +
                "17.12.2004\t11:00:00\t\tSessionStarted\t\r\n"
                "17.12.2004\t11:00:00\t\tSessionEnded\t00:00:00\r\n"
                "17.12.2004\t11:00:00\t\t***************\t\r\n");
}

TEST_F(SessionLog, SecondSessionStartsAfterTheAsteriskRow) {
  At(10, 0, 0);
  Log(kSceneEvent, "a.sce");
  Log(kSceneEvent, "");
  At(12, 0, 0);
  Log(kSceneEvent, "b.sce");
  std::string file = File();
  size_t row = file.find("***************");
  ASSERT_NE(row, std::string::npos);
  // The search begins at the asterisk row, so the first session's start cannot satisfy it.
  EXPECT_NE(file.find("17.12.2004\t12:00:00\t\tSessionStarted\t\r\n", row), std::string::npos);
  EXPECT_EQ(logger_.LastLine(), "17.12.2004\t12:00:00\tb.sce\tSceneEntered\tb.sce\r\n");
}

TEST_F(SessionLog, DurationsComeFromTheTickCountNotTheWallClock) {
  At(3, 0, 0);
  Log(kSceneEvent, "a.sce");
  // The wall clock goes back an hour (a daylight-saving change) while a minute passes.
  wallClock_.hour = 2;
  // The exit row is stamped 02:00:00, earlier than the entry at 03:00:00, yet the duration is
  // 00:01:00; subtracting wall times would go negative.
  ticks_ += 60 * 1000;
  Log(kSceneEvent, "");
  EXPECT_NE(File().find("\t02:00:00\ta.sce\tSceneExited\t00:01:00\r\n"), std::string::npos);
}

TEST_F(SessionLog, HoursGoOnPastADay) {
  At(0, 0, 0);
  Log(kSceneEvent, "a.sce");
  // 90000000 milliseconds still fit the 32-bit count. The hours run on to 25 and do not start
  // again at 0.
  ticks_ += 25 * 3600 * 1000;
  Log(kSceneEvent, "");
  EXPECT_NE(File().find("\tSceneExited\t25:00:00\r\n"), std::string::npos);
  EXPECT_NE(File().find("\tSessionEnded\t25:00:00\r\n"), std::string::npos);
}

TEST_F(SessionLog, TabsAndLineBreaksInFieldsBecomeBlanks) {
  At(10, 0, 0);
  Log(kSceneEvent, "odd\tscene.sce");
  // Left in place, these characters would add columns or rows. They are replaced one for one, so
  // the CR and LF after "Typed" become two blanks.
  Log("Typed\r\n", "a\tb\nc\rd");
  EXPECT_EQ(logger_.LastLine(), "17.12.2004\t10:00:00\todd scene.sce\tTyped  \ta b c d\r\n");
  EXPECT_NE(File().find("\todd scene.sce\tSceneEntered\todd scene.sce\r\n"), std::string::npos);
}

TEST_F(SessionLog, WriteFailureShowsTheLoggingErrorBoxAndTheNextEventTriesAgain) {
  plat::RecordingDialogs dialogs;
  // LogEvent takes no dialogs argument, so the recorder is installed as the one in use.
  plat::ScopedDialogs installed(dialogs);
  At(10, 0, 0);
  // This Linux device opens normally and fails writes as if the disk were full. Two events give
  // two boxes, so a failure does not switch logging off.
  logger_.LogEvent("/dev/full", "Clicked", "");
  logger_.LogEvent("/dev/full", "Clicked", "");
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Boxes()[0].kind, plat::BoxKind::Error);
  EXPECT_EQ(dialogs.Boxes()[0].text, kLoggingErrorText);
  Log("Clicked", "");
  EXPECT_EQ(dialogs.Boxes().size(), 2u);
  EXPECT_TRUE(fs::exists(path_));
}

TEST_F(SessionLog, MissingDirectoryShowsTheBoxOncePerEvent) {
  plat::RecordingDialogs dialogs;
  plat::ScopedDialogs installed(dialogs);
  // This event would write a header and two rows, yet the user sees a single box.
  logger_.LogEvent(dir_ / "missing/Anna.log", kSceneEvent, "a.sce");
  EXPECT_EQ(dialogs.Boxes().size(), 1u);
}

TEST(SessionLogFile, IsTheUsersStemOrTheProgramsNameInTheDataDirectory) {
  ScratchDirectory users;
  ScratchDirectory data;
  vexa_test::ScopedEnvironment dataHome("XDG_DATA_HOME", data.Path());
  EXPECT_EQ(SessionLogFileName(TVxUser(users.Path(), "Anna")), users / "Anna.log");
  // Taken from the running program, so the test does not depend on what its binary is called.
  std::string program = plat::ExtractFileName(plat::ExecutablePath());
  EXPECT_EQ(SessionLogFileName(TVxUser("", "")), data / ("vexa/" + program + ".log"));
}

struct DurationCase {
  const char* name;
  uint32_t milliseconds;
  const char* text;
};

class Duration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(Duration, IsHoursMinutesAndWholeSeconds) {
  EXPECT_EQ(FormatDuration(GetParam().milliseconds), GetParam().text);
}

// Fractions are cut, not rounded: 1999 ms is one second. Two digits are the minimum for hours, so
// 360000000 ms gives "100:00:00".
INSTANTIATE_TEST_SUITE_P(
    Table, Duration,
    ::testing::Values(DurationCase{"Zero", 0, "00:00:00"}, DurationCase{"Cut", 1999, "00:00:01"},
                      DurationCase{"Minutes", 150000, "00:02:30"},
                      DurationCase{"Day", 86399000, "23:59:59"},
                      DurationCase{"PastADay", 90000000, "25:00:00"},
                      DurationCase{"ThreeDigits", 360000000, "100:00:00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
