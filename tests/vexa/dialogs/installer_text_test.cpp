// The installer's texts in use: line breaks from "\n" in all but texts 11, 13 and 15, values
// through the one formatter, and a configured text that does not fit its values.

#include "vexa/dialogs/installer_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexa/dialogs/debug_log_capture.h"
#include "vexa/shell/config.h"
#include "vexa/shell/installer_texts.h"

namespace vx {
namespace {

class InstallerTextTest : public ::testing::Test {
 protected:
  ~InstallerTextTest() override { ForgetConfigForTesting(); }
};

TEST(ExpandNewlineEscapes, TurnsEachBackslashNIntoCrLf) {
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"a\\nb", "a\r\nb"},  {"\\n\\n", "\r\n\r\n"}, {"no breaks", "no breaks"}, {"end\\", "end\\"},
      {"\\\\n", "\\\r\n"},   {"\\N", "\\N"},          {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandNewlineEscapes(c.text), c.expanded) << c.text;
}

TEST_F(InstallerTextTest, DefaultsTakeTheirValues) {
  UseConfigForTesting({});
  EXPECT_EQ(InstallerText(kTextNotInstalledQuestion, {"Kolt"}),
            "This part of Kolt is currently NOT installed.\r\n\r\nWould you like to install it now (requires Internet "
            "connection)?");
  EXPECT_EQ(InstallerText(kTextDownloadFailed, {"primary", "http://x/a.rar", 404, "Not Found"}),
            "Download from primary location \"http://x/a.rar\" failed.\r\n\r\nStatus Code = 404\r\nReason = Not Found");
  EXPECT_EQ(InstallerText(kTextPercentDownloaded, {100}), "Downloading (100% complete)...");
  EXPECT_EQ(InstallerText(kTextRate, {1.5}), "1.50 KB/sec");
  EXPECT_EQ(InstallerText(kTextMethodButtons), "Automatic|Manual|Cancel");
}

TEST_F(InstallerTextTest, AConfiguredLineBreakShowsInEveryTextButElevenThirteenAndFifteen) {
  std::vector<std::string> lines;
  for (int number = 1; number <= kInstallerTextCount; ++number) lines.push_back(InstallerTextKey(number) + " \"A\\nB\"");
  UseConfigForTesting(lines);
  for (int number = 1; number <= kInstallerTextCount; ++number) {
    const bool asStored = number == 11 || number == 13 || number == 15;
    EXPECT_EQ(InstallerText(number), asStored ? "A\\nB" : "A\r\nB") << "text " << number;
  }
}

TEST_F(InstallerTextTest, AConfiguredTextThatDoesNotFitItsValuesShowsTheSpecifiersAndIsLogged) {
  DebugLogCapture log;
  UseConfigForTesting({"setText01_22 \"%d parts of %s are ready.\"", "setText01_02 \"Install the missing part?\""});
  EXPECT_EQ(InstallerText(kTextInstalled, {"Kolt"}), "%d parts of %s are ready.");
  EXPECT_EQ(InstallerText(kTextNotInstalledQuestion, {"Kolt"}), "Install the missing part?");
  const std::string logged = log.Text();
  EXPECT_NE(logged.find("Installer text 22: format specifier \"%d\""), std::string::npos) << logged;
  EXPECT_NE(logged.find("Installer text 22: format specifier \"%s\""), std::string::npos) << logged;
  EXPECT_EQ(logged.find("Installer text 2:"), std::string::npos) << logged;
}

}  // namespace
}  // namespace vx
