/*
 * Checks how a log message becomes a display line, how many lines the log keeps and shows, and
 * which colours go with a type. The formatting cases run one parameterised test over LineCase rows
 * at a fixed time, so the rows differ only in type and message. The TMessageLog cases fill a log
 * past its limits and read back the counts and the oldest and newest lines.
 */
#include "ka/message_log.h"

#include <gtest/gtest.h>

#include <string>

namespace ka {
namespace {

struct LineCase {
  const char* name;
  uint8_t type;
  std::string message;
  std::string expected;
};

class LogLineTextTest : public ::testing::TestWithParam<LineCase> {};

// The date fields keep their defaults, because the expected text holds only the time of day.
TEST_P(LogLineTextTest, FormatsTheMessageByItsType) {
  plat::LocalDateTime time;
  time.hour = 9;
  time.minute = 5;
  time.second = 3;
  time.millisecond = 7;
  EXPECT_EQ(LogLineText(GetParam().type, GetParam().message, time), GetParam().expected);
}

// In these literals \\'' stands for the three characters \'', which come out as one double quote;
// a lone \' or a bare '' stays as it is. Tabs turn into slashes in session lines but not in script
// warnings. The line ends with a space after the message, so an empty message leaves three spaces
// behind the bracket.
INSTANTIATE_TEST_SUITE_P(
    MessageLog, LogLineTextTest,
    ::testing::Values(LineCase{"Plain", kLogPlain, "hello", "[09:05:03.007]  hello "},
                      LineCase{"EscapedQuotes", kLogPlain, "say \\''hi\\'' \\' ''",
                               "[09:05:03.007]  say \"hi\" \\' '' "},
                      LineCase{"DebugMessage", kLogDebugMessage, "x=\\''1\\''",
                               "[09:05:03.007]  debugMsg=\"x=\"1\"\" "},
                      LineCase{"SessionLine", kLogSessionLine, "a\tb\tc", "[09:05:03.007]  logMsg=\"a/b/c\" "},
                      LineCase{"TabsStayInOtherTypes", kLogScriptWarning, "a\tb", "[09:05:03.007]  a\tb "},
                      LineCase{"Empty", kLogAudioFailure, "", "[09:05:03.007]   "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageLog, TimeFieldsAreZeroPadded) {
  EXPECT_EQ(LogLineText(kLogPlain, "x", {2024, 12, 31, 23, 59, 58, 999}), "[23:59:58.999]  x ");
}

TEST(MessageLog, KeepsTheNewestTwentyLines) {
  TMessageLog log;
  // Of the lines "0" to "24" the first five are dropped, so index 0 is the oldest line kept, "5",
  // and the last index is "24".
  for (int i = 0; i < 25; ++i) log.Add({std::to_string(i), kLogPlain});
  ASSERT_EQ(log.Count(), kMaxLogLines);
  EXPECT_EQ(log.Line(0).text, "5");
  EXPECT_EQ(log.Line(kMaxLogLines - 1).text, "24");
}

TEST(MessageLog, SmallLogShowsFiveLinesBigLogTwenty) {
  TMessageLog log;
  for (int i = 0; i < 3; ++i) log.Add({"line", kLogPlain});
  EXPECT_EQ(log.ShownCount(), 3);
  // The log has now been given 23 lines, enough to fill both sizes, so the counts below show the
  // limit of each size and not a shortage of lines.
  for (int i = 0; i < 20; ++i) log.Add({"line", kLogPlain});
  EXPECT_FALSE(log.BigLog());
  EXPECT_EQ(log.ShownCount(), kSmallLogLines);
  log.ToggleSize();
  EXPECT_EQ(log.ShownCount(), kMaxLogLines);
  log.ToggleSize();
  EXPECT_EQ(log.ShownCount(), kSmallLogLines);
}

TEST(MessageLog, ColoursByType) {
  EXPECT_EQ(LogLineColors(kLogPlain).background, plat::RgbColor(32, 32, 32));
  EXPECT_EQ(LogLineColors(kLogPlain).text, plat::kWhite);
  EXPECT_EQ(LogLineColors(kLogAudioFailure).background, plat::RgbColor(255, 0, 0));
  EXPECT_EQ(LogLineColors(kLogAudioFailure).text, plat::RgbColor(255, 255, 0));
  EXPECT_EQ(LogLineColors(kLogDebugMessage).background, plat::RgbColor(128, 64, 0));
  EXPECT_EQ(LogLineColors(kLogSessionLine).background, plat::RgbColor(0, 0, 128));
  EXPECT_EQ(LogLineColors(kLogScriptWarning).background, plat::RgbColor(255, 192, 0));
  EXPECT_EQ(LogLineColors(kLogScriptWarning).text, plat::kBlack);
  // The bare type number 9 gets the plain background and not an error.
  EXPECT_EQ(LogLineColors(9).background, LogLineColors(kLogPlain).background);
}

}  // namespace
}  // namespace ka
