// Which downloads may be installed: the digests of the ini file's section "InstallSha256", or
// HTTPS all the way when there is none.

#include "vexa/dialogs/download_check.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/sha256.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

TEST(ArchiveNameFromUrl, IsTheLastSegmentOfThePathWithoutQuery) {
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"http://h/parts/kolt.x02", "kolt.x02"},     {"https://h:8080/a/b.rar?session=1&x=/y", "b.rar"},
      {"http://h/b.rar#part", "b.rar"},            {"http://h/dir/", ""},
      {"http://h", ""},                           {"http://h?x=/a.rar", ""},
      {"kolt.x02", "kolt.x02"},                   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ArchiveNameFromUrl(c.url), c.name) << c.url;
}

TEST(DownloadedArchiveFault, PassesOnlyListedDigestsOrHttpsAllTheWay) {
  vexa_test::ScratchDirectory dir;
  const std::string archive = dir.Write("~1.tmp", "Rar! archive bytes");
  const std::string digest = ka::Sha256Hex(std::string("Rar! archive bytes"));
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string other = ka::Sha256Hex(std::string("other bytes"));
  const struct {
    const char* name;
    std::string ini;
    std::string finalUrl;
    bool everyHopSecure;
    bool passes;
  } cases[] = {
      {"no section, HTTPS", "", "https://h/kolt.x02", true, true},
      {"no section, plain HTTP", "", "http://h/kolt.x02", false, false},
      {"no section, a hop over plain HTTP", "", "https://h/kolt.x02", false, false},
      {"an empty section counts as none", "[InstallSha256]\n", "https://h/kolt.x02", true, true},
      {"listed digest over plain HTTP", "[InstallSha256]\nkolt.x02=" + digest + "\n", "http://h/kolt.x02", false, true},
      {"upper-case digits and blanks", "[InstallSha256]\nkolt.x02 =  " + upper + "\n", "http://h/kolt.x02", false, true},
      {"name without regard to case", "[InstallSha256]\nKOLT.X02=" + digest + "\n", "http://h/kolt.x02?x=1", false, true},
      {"another digest", "[InstallSha256]\nkolt.x02=" + other + "\n", "https://h/kolt.x02", true, false},
      {"name not listed, even over HTTPS", "[InstallSha256]\nkolt.x03=" + digest + "\n", "https://h/kolt.x02", true, false},
      {"the final URL's name decides", "[InstallSha256]\nkolt.x02=" + digest + "\n", "http://evil/other.rar", false, false},
      {"no name in the URL", "[InstallSha256]\nkolt.x02=" + digest + "\n", "https://h/", true, false},
      {"too few digits", "[InstallSha256]\nkolt.x02=" + digest.substr(1) + "\n", "http://h/kolt.x02", false, false},
      {"not hexadecimal", "[InstallSha256]\nkolt.x02=" + digest.substr(1) + "g\n", "http://h/kolt.x02", false, false},
      {"another section's key", "[Settings]\nkolt.x02=" + digest + "\n", "http://h/kolt.x02", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TVxDownloadStatus download{200, "OK", c.finalUrl, c.everyHopSecure};
    const std::string fault = DownloadedArchiveFault(download, archive, plat::IniFile(c.ini));
    EXPECT_EQ(fault.empty(), c.passes) << fault;
  }
}

TEST(DownloadedArchiveFault, TheReasonSaysWhatDiffered) {
  vexa_test::ScratchDirectory dir;
  const std::string archive = dir.Write("~1.tmp", "bytes");
  const std::string listed = std::string(64, 'a');
  const TVxDownloadStatus download{200, "OK", "http://h/kolt.x02", false};
  EXPECT_EQ(DownloadedArchiveFault(download, archive, plat::IniFile("[InstallSha256]\nkolt.x02=" + listed)),
            "\"kolt.x02\" has the SHA-256 digest " + ka::Sha256Hex(std::string("bytes")) + ", not " + listed);
  EXPECT_EQ(DownloadedArchiveFault(download, archive, plat::IniFile()),
            "\"http://h/kolt.x02\" came over plain HTTP, and the ini file lists no digests in [InstallSha256]");
  EXPECT_NE(DownloadedArchiveFault(download, dir / "gone.tmp", plat::IniFile("[InstallSha256]\nkolt.x02=" + listed))
                .find("could not be read"),
            std::string::npos);
}

}  // namespace
}  // namespace vx
