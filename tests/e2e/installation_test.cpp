// The scene command installExtFromWeb in the real player: the learner agrees, the course part is
// fetched from the tests' server as a RAR archive, checked, unpacked beside the program, and the
// current scene, entered again, already comes from the new part and leads to its scenes. A part
// that fails its check installs nothing, and the course stays as it was. A manual location is
// opened instead, and the scene entered again afterwards too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ka/sha256.h"
#include "support/ark_writer.h"
#include "support/course_player.h"
#include "support/loopback_http_server.h"
#include "support/rar_writer.h"
#include "support/recording_program.h"
#include "support/scratch_directory.h"

namespace vexa_test {
namespace {

namespace fs = std::filesystem;
using Boxes = std::vector<std::string>;

constexpr const char* kArchivePath = "/unit9.rar";

const std::string kQuestion =
    "This part of Kolt is currently NOT installed.\r\n\r\nWould you like to install it now (requires Internet "
    "connection)?";
const std::string kInstalling = "               Installing, please wait...               ";
const std::string kInstalled = "Installation complete. This part of Kolt is now available.";
const std::string kNewMainScene = "The new part is here.";
const std::string kUnit9 = "Unit 9";
const std::string kUnit9Missing = "Scene 'unit9.sce' not found.";

// The course's base part: a main scene with a button that installs the part from the URL and one
// that goes to the part's scene.
CourseSetup CourseInstallingFrom(const std::string& url) {
  CourseSetup course;
  course.archiveFilePart = true;
  course.resources["vexa.cfg"] = "setProductName Kolt\r\n";
  course.resources["main.sce"] =
      SceneScript({"createSpriteEx1 install 10 10 80 30 `` :install", "createSpriteEx1 unit9 100 10 80 30 `` unit9.sce",
                   "END", ":install", "installExtFromWeb " + url + " `` ``"});
  return course;
}

// The patch part "kolt.x01" in a RAR archive: a main scene of its own, which replaces the base
// part's, and the scene the base part lacks.
std::string PartArchive() {
  const std::string patch =
      ArkWriter(1)
          .Add("main.sce", SceneScript({"createSpriteEx1 unit9 100 10 80 30 `` unit9.sce", "msgBox `" + kNewMainScene + "`"}))
          .Add("unit9.sce", SceneScript({"msgBox `" + kUnit9 + "`"}))
          .Bytes();
  return RarWriter().AddFile("kolt.x01", patch).Bytes();
}

void AppendToFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// The names in the program's folder that the installer's temporary files would have.
std::vector<std::string> TemporaryFiles(const CoursePlayer& player) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(player.Path("kolt.img"))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("~")) names.push_back(name);
  }
  return names;
}

struct InstallationCase {
  const char* name;
  LoopbackHttpServer::Scheme scheme;
  bool digestListed;  // the archive's digest in the ini file's section "InstallSha256"
  bool installs;
};

class InstallExtFromWeb : public ::testing::TestWithParam<InstallationCase> {};

TEST_P(InstallExtFromWeb, InstallsACheckedPartThatTheSceneEnteredAgainFinds) {
  const InstallationCase& c = GetParam();
  std::unique_ptr<TrustedTestCertificate> trusted;
  if (c.scheme == LoopbackHttpServer::Scheme::Https) trusted = std::make_unique<TrustedTestCertificate>();
  LoopbackHttpServer server(c.scheme);
  const std::string archive = PartArchive();
  server.Serve(kArchivePath, {200, "OK", archive});
  const std::string url = server.Url(kArchivePath);

  CoursePlayer player(CourseInstallingFrom(url));
  if (c.digestListed) {
    AppendToFile(player.Path("kolt.img/kolt.ini"), "[InstallSha256]\r\nunit9.rar=" + ka::Sha256Hex(archive) + "\r\n");
  }
  player.Start();
  ASSERT_TRUE(player.Boxes().empty()) << player.BoxTexts().front();
  player.Dialogs().AnswerYesNo(true);
  player.Click(player.SpriteWithId("install")->Centre());

  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, kArchivePath);
  EXPECT_TRUE(TemporaryFiles(player).empty());
  const Boxes report = c.installs ? Boxes{kInstalled, kNewMainScene}
                                  : Boxes{"The file downloaded from location \"" + url +
                                          "\" is corrupt.\r\n\r\nInstallation failed."};
  Boxes expected{kQuestion, kInstalling, ""};
  expected.insert(expected.end(), report.begin(), report.end());
  EXPECT_EQ(player.BoxTexts(), expected);
  EXPECT_EQ(fs::exists(player.Path("kolt.img/kolt.x01")), c.installs);

  player.Click(player.SpriteWithId("unit9")->Centre());
  EXPECT_EQ(player.BoxTexts().back(), c.installs ? kUnit9 : kUnit9Missing);
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, InstallExtFromWeb,
    ::testing::Values(InstallationCase{"PlainHttpWithTheDigestListed", LoopbackHttpServer::Scheme::Http, true, true},
                      InstallationCase{"HttpsWithoutDigests", LoopbackHttpServer::Scheme::Https, false, true},
                      InstallationCase{"PlainHttpWithoutDigests", LoopbackHttpServer::Scheme::Http, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a manual location: after the learner's Yes it is opened at once, in the media directory,
// the learner's OK to text 06 ends the dialogue, and the scene is entered again.
TEST(InstallExtFromWebManually, OpensTheLocationAndEntersTheSceneAgain) {
  ScratchDirectory elsewhere;
  const RecordingProgram setup(elsewhere / "cd/setup.sh");
  CourseSetup course;
  course.resources["vexa.cfg"] = "setProductName Kolt\r\n";
  course.resources["main.sce"] = SceneScript(
      {"msgBox built", "createSpriteEx1 install 10 10 80 30 `` :install", "END", ":install",
       "installExtFromWeb `` `` " + setup.Path()});
  CoursePlayer player(course);
  player.Start();
  player.Dialogs().AnswerYesNo(true);
  player.Click(player.SpriteWithId("install")->Centre());
  EXPECT_EQ(setup.WaitForRecord(), std::vector<std::string>{player.Path("media")});
  EXPECT_EQ(player.BoxTexts(),
            (Boxes{"built", kQuestion, "After you have completed the manual installation, click OK to continue.",
                   "built"}));
}

}  // namespace
}  // namespace vexa_test
