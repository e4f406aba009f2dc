// The installer's dialogue, branch by branch, on recorded boxes and the tests' HTTP server: the
// questions and reports in order, what was unpacked, the temporary file gone in every case, and
// the other windows disabled only while it runs.

#include "vexa/dialogs/installer.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ka/sha256.h"
#include "platform/gui/qt_message_pump.h"
#include "support/loopback_http_server.h"
#include "support/rar_writer.h"
#include "support/recording_dialogs.h"
#include "support/recording_program.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/debug_log_capture.h"
#include "vexa/dialogs/download_form.h"
#include "vexa/dialogs/download_with_progress.h"
#include "vexa/res/ini_settings.h"
#include "vexa/shell/config.h"

namespace vx {
namespace {

using vexa_test::LoopbackHttpServer;
using vexa_test::RarWriter;
using vexa_test::ScriptedReply;
namespace fs = std::filesystem;

// One line per box: its kind, its text and, for questions, the answer.
std::string Summary(const plat::RecordedBox& box) {
  switch (box.call) {
    case plat::BoxCall::Message: return (box.kind == plat::BoxKind::Error ? "error: " : "info: ") + box.text;
    case plat::BoxCall::YesNo: return "ask: " + box.text + (box.result ? " -> yes" : " -> no");
    case plat::BoxCall::Choice:
      return "choice: " + box.caption + " | " + box.text + " | " + box.buttons + " -> " + std::to_string(box.result);
    case plat::BoxCall::ShowStatus: return "status: [" + box.text + "] " + box.caption;
    case plat::BoxCall::HideStatus: return "hide status";
  }
  return "";
}

std::string ReplaceAll(std::string text, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return text;
}

const std::string kQuestion =
    "ask: This part of Kolt is currently NOT installed.\r\n\r\nWould you like to install it now (requires Internet "
    "connection)?";
const std::string kChoice =
    "choice: Confirmation | Installation can be done automatically (recommended) or manually.\r\n\r\nWhich install "
    "method to use? | Automatic|Manual|Cancel";
const std::string kInstalling = "status: [               Installing, please wait...               ] Kolt";
const std::string kInstalled = "info: Installation complete. This part of Kolt is now available.";
const std::string kFailed = "info: Installation failed.";
const std::string kSecondaryQuestion = "ask: Attempt to download from secondary location?";

std::string DownloadFailed(const std::string& word, const std::string& url, int status, const std::string& reason) {
  return "error: Download from " + word + " location \"" + url + "\" failed.\r\n\r\nStatus Code = " +
         std::to_string(status) + "\r\nReason = " + reason;
}

std::string Corrupt(const std::string& url) {
  return "error: The file downloaded from location \"" + url + "\" is corrupt.\r\n\r\nInstallation failed.";
}

class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest() {
    plat::InstallMessagePump(&pump_);
    UseConfigForTesting({});
    SetIniSettingsForTesting(&settings_);
    good_ = RarWriter().AddFile("kolt.x02", "patch part").AddFile("scenes\\unit9.sce", "//!type JI3").Bytes();
    bad_ = good_;
    bad_[bad_.size() - 10] ^= 1;
    hostile_ = RarWriter().AddFile("kolt.x02", "patch part").AddFile("..\\escaped.txt", "x").Bytes();
    server_.Serve("/good.rar", {200, "OK", good_});
    server_.Serve("/bad.rar", {200, "OK", bad_});
    server_.Serve("/hostile.rar", {200, "OK", hostile_});
    values_ = {{"{http}", server_.Url("")}, {"{good}", ka::Sha256Hex(good_)}, {"{bad}", ka::Sha256Hex(bad_)},
               {"{hostile}", ka::Sha256Hex(hostile_)}, {"{manual}", manual_.Path()}};
  }
  ~InstallerTest() override {
    SetDownloadFormWatcherForTesting({});
    SetIniSettingsForTesting(nullptr);
    ForgetConfigForTesting();
    plat::InstallMessagePump(nullptr);
  }

  void Install(const std::string& primary, const std::string& secondary, const std::string& manual) {
    InstallMissingPart(&mainWindow_, "Kolt", ReplaceAll(primary, values_), ReplaceAll(secondary, values_),
                       ReplaceAll(manual, values_));
  }

  std::vector<std::string> Boxes() const {
    std::vector<std::string> lines;
    for (const plat::RecordedBox& box : dialogs_.Boxes()) lines.push_back(Summary(box));
    return lines;
  }

  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("~")) names.push_back(name);
    }
    return names;
  }

  plat::QtMessagePump pump_;
  LoopbackHttpServer server_;
  plat::InstalledRecordingDialogs dialogs_;
  vexa_test::ScratchDirectory dir_;
  std::string program_ = dir_.MakeDirectory("program");
  std::string media_ = dir_.MakeDirectory("program/media");  // where manual locations are opened
  TVxIniSettings settings_{dir_ / "program/kolt.ini", program_};
  vexa_test::RecordingProgram manual_{dir_ / "cd/setup.sh"};
  QWidget mainWindow_;
  std::string good_, bad_, hostile_;
  std::map<std::string, std::string> values_;
};

struct DialogueRow {
  const char* name;
  std::string ini;
  std::string primary, secondary, manual;
  std::vector<bool> answers;
  std::vector<int> choices;
  std::vector<std::string> boxes;
  std::vector<std::string> unpacked = {};  // below the program directory afterwards
};

TEST_F(InstallerTest, EachBranchShowsItsBoxesInOrder) {
  const std::string digests = "[InstallSha256]\ngood.rar={good}\nbad.rar={bad}\nhostile.rar={hostile}\n";
  const DialogueRow rows[] = {
      {"no location at all", "", "", "", "", {}, {}, {"error: No install URL(s) specified in the script; cannot install."}},
      {"the ini marker without its value", "", "<fromIniFile>", "", "", {}, {},
       {"error: No install location(s) specified in ini-file; cannot install."}},
      {"No to the question", digests, "{http}/good.rar", "", "", {false}, {}, {kQuestion + " -> no"}},
      {"the third button", digests, "{http}/good.rar", "", "{manual}", {true}, {13},
       {kQuestion + " -> yes", kChoice + " -> 13"}},
      {"the primary alone installs", digests, "{http}/good.rar", "", "", {true}, {},
       {kQuestion + " -> yes", kInstalling, "hide status", kInstalled}, {"kolt.x02", "scenes/unit9.sce"}},
      {"automatic with a manual location and no secondary: no second question", digests, "{http}/none.rar", "",
       "{manual}", {true}, {11},
       {kQuestion + " -> yes", kChoice + " -> 11", DownloadFailed("primary", "{http}/none.rar", 404, "Not Found"),
        kFailed}},
      {"the primary fails and the learner wants no secondary", digests, "{http}/none.rar", "{http}/good.rar", "",
       {true, false}, {},
       {kQuestion + " -> yes", DownloadFailed("primary", "{http}/none.rar", 404, "Not Found"),
        kSecondaryQuestion + " -> no", kFailed}},
      {"both fail", digests, "{http}/none.rar", "{http}/gone.rar", "", {true, true}, {},
       {kQuestion + " -> yes", DownloadFailed("primary", "{http}/none.rar", 404, "Not Found"),
        kSecondaryQuestion + " -> yes", DownloadFailed("secondary", "{http}/gone.rar", 404, "Not Found"), kFailed}},
      {"the secondary installs after the primary failed", digests, "{http}/none.rar", "{http}/good.rar", "",
       {true, true}, {},
       {kQuestion + " -> yes", DownloadFailed("primary", "{http}/none.rar", 404, "Not Found"),
        kSecondaryQuestion + " -> yes", kInstalling, "hide status", kInstalled},
       {"kolt.x02", "scenes/unit9.sce"}},
      {"another digest", "[InstallSha256]\ngood.rar={bad}\n", "{http}/good.rar", "", "", {true}, {},
       {kQuestion + " -> yes", kInstalling, "hide status", Corrupt("{http}/good.rar")}},
      {"plain HTTP without digests", "", "{http}/good.rar", "", "", {true}, {},
       {kQuestion + " -> yes", kInstalling, "hide status", Corrupt("{http}/good.rar")}},
      {"a damaged entry after a good one", digests, "{http}/bad.rar", "", "", {true}, {},
       {kQuestion + " -> yes", kInstalling, "hide status", Corrupt("{http}/bad.rar")}, {"kolt.x02"}},
      {"an archive that leaves the directory", digests, "{http}/hostile.rar", "", "", {true}, {},
       {kQuestion + " -> yes", kInstalling, "hide status", Corrupt("{http}/hostile.rar")}},
      {"the marker between other text", "[Settings]\nAutoInstallPrimaryLocation= {http} \n", "<fromIniFile>/parts/a.rar",
       "", "", {true}, {},
       {kQuestion + " -> yes", DownloadFailed("primary", "{http}/parts/a.rar", 404, "Not Found"), kFailed}},
  };
  for (const DialogueRow& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs_.Clear();
    fs::remove_all(program_);
    fs::create_directory(program_);
    dir_.Write("program/kolt.ini", ReplaceAll(row.ini, values_));
    for (bool answer : row.answers) dialogs_.AnswerYesNo(answer);
    for (int choice : row.choices) dialogs_.AnswerChoice(choice);
    Install(row.primary, row.secondary, row.manual);
    std::vector<std::string> expected;
    for (const std::string& box : row.boxes) expected.push_back(ReplaceAll(box, values_));
    EXPECT_EQ(Boxes(), expected);
    for (const char* file : {"kolt.x02", "scenes/unit9.sce"}) {
      EXPECT_EQ(fs::exists(program_ + "/" + file), std::count(row.unpacked.begin(), row.unpacked.end(), file) == 1) << file;
    }
    EXPECT_FALSE(fs::exists(dir_ / "escaped.txt"));
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
  }
}

TEST_F(InstallerTest, OnlyAManualLocationIsOpenedAtOnceAfterTheQuestion) {
  dialogs_.AnswerYesNo(true);
  Install("", "", "{manual}");
  EXPECT_EQ(manual_.WaitForRecord(), std::vector<std::string>{media_});
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         kQuestion + " -> yes",
                         "info: After you have completed the manual installation, click OK to continue."}));
}

TEST_F(InstallerTest, AChoiceOfTwoCaptionsStillMeansManualForTheSecond) {
  UseConfigForTesting({"setText01_05 \"Download|By hand\""});
  dialogs_.AnswerYesNo(true);
  dialogs_.AnswerChoice(12);
  Install("{http}/good.rar", "", "{manual}");
  EXPECT_EQ(manual_.WaitForRecord(), std::vector<std::string>{media_});
  ASSERT_EQ(dialogs_.Boxes().size(), 3u);
  EXPECT_EQ(dialogs_.Boxes()[1].buttons, "Download|By hand");
  EXPECT_EQ(dialogs_.Boxes()[1].position, plat::BoxPosition::OwnerFormCenter);
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(InstallerTest, WithoutATemporaryFileNothingIsDownloaded) {
  TVxIniSettings missing(dir_ / "gone/kolt.ini", dir_ / "gone");
  SetIniSettingsForTesting(&missing);
  dialogs_.AnswerYesNo(true);
  Install("{http}/good.rar", "", "");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         kQuestion + " -> yes",
                         "error: Could not create a required temporary file to directory \"" + dir_ / "gone" + "\"."}));
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(InstallerTest, CancellingTheDownloadShowsTextTwentyFour) {
  ScriptedReply slow{200, "OK", std::string(100000, 's')};
  slow.holdAfter = 1000;
  server_.Serve("/slow.rar", slow);
  const TVxDownloadForm* form = nullptr;
  SetDownloadFormWatcherForTesting([&](const TVxDownloadForm& shown) { form = &shown; });
  server_.OnBodyHeld([&] { form->CancelButton().click(); });
  dialogs_.AnswerYesNo(true);
  dialogs_.AnswerYesNo(true);
  Install("{http}/slow.rar", "", "");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kQuestion + " -> yes",
                                               "ask: Are you sure you want to cancel the download? -> yes",
                                               "info: Installation cancelled."}));
  EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

TEST_F(InstallerTest, OtherWindowsAreDisabledWhileItRunsAndANestedInstallationReturnsAtOnce) {
  dir_.Write("program/kolt.ini", ReplaceAll("[InstallSha256]\ngood.rar={good}\n", values_));
  mainWindow_.show();
  QWidget glossary, disabledBefore, hidden;
  glossary.show();
  disabledBefore.show();
  disabledBefore.setEnabled(false);
  glossary.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &glossary);
  bool checked = false;
  SetDownloadFormWatcherForTesting([&](const TVxDownloadForm&) {
    if (checked) return;
    checked = true;
    EXPECT_TRUE(mainWindow_.isEnabled());
    EXPECT_FALSE(glossary.isEnabled());
    EXPECT_TRUE(hidden.isEnabled());
    InstallMissingPart(&mainWindow_, "Kolt", "", "", "");  // would show the no-location box
  });
  dialogs_.AnswerYesNo(true);
  Install("{http}/good.rar", "", "");
  EXPECT_TRUE(checked);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{kQuestion + " -> yes", kInstalling, "hide status", kInstalled}));
  EXPECT_TRUE(glossary.isEnabled());
  EXPECT_FALSE(disabledBefore.isEnabled());
  EXPECT_TRUE(mainWindow_.isEnabled());
  QApplication::processEvents();  // activation arrives as a window-system event
  EXPECT_EQ(QApplication::activeWindow(), &mainWindow_);
}

TEST_F(InstallerTest, ASelfSignedServerIsReportedWithTheCertificateErrorInTheFailureText) {
  LoopbackHttpServer https(LoopbackHttpServer::Scheme::Https);
  https.Serve("/good.rar", {200, "OK", good_});
  dialogs_.AnswerYesNo(true);
  InstallMissingPart(&mainWindow_, "Kolt", https.Url("/good.rar"), "", "");
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  const std::string failure = DownloadFailed("primary", https.Url("/good.rar"), 0, "");
  EXPECT_EQ(boxes[1].substr(0, failure.size()), failure);
  EXPECT_NE(boxes[1].find("self-signed"), std::string::npos) << boxes[1];
  EXPECT_EQ(boxes[2], kFailed);
}

TEST_F(InstallerTest, ARefusedArchiveIsLoggedWithItsReason) {
  DebugLogCapture log;
  dialogs_.AnswerYesNo(true);
  Install("{http}/good.rar", "", "");
  EXPECT_NE(log.Text().find("came over plain HTTP"), std::string::npos) << log.Text();
}

TEST(ResolveIniLocations, ReplacesEveryMarkerOrEmptiesTheLocation) {
  vexa_test::ScratchDirectory dir;
  dir.Write("kolt.ini",
            "[Settings]\nAutoInstallPrimaryLocation = http://h/parts \nAutoInstallSecondaryLocation=\n"
            "ManualInstallLocation=D:\\setup.exe\n");
  TVxIniSettings settings(dir / "kolt.ini", dir.Path());
  SetIniSettingsForTesting(&settings);
  const struct {
    const char* primary;
    const char* secondary;
    const char* manual;
    const char* resolvedPrimary;
    const char* resolvedSecondary;
    const char* resolvedManual;
  } cases[] = {
      {"<fromIniFile>/a.rar", "<fromIniFile>", "<fromIniFile>", "http://h/parts/a.rar", "", "D:\\setup.exe"},
      {"x<fromIniFile>y<fromIniFile>", "http://b/x.rar", "m", "xhttp://h/partsyhttp://h/parts", "http://b/x.rar", "m"},
      {"<FROMINIFILE>", "", "", "<FROMINIFILE>", "", ""},
  };
  for (const auto& c : cases) {
    std::string primary = c.primary, secondary = c.secondary, manual = c.manual;
    ResolveIniLocations(primary, secondary, manual);
    EXPECT_EQ(primary, c.resolvedPrimary);
    EXPECT_EQ(secondary, c.resolvedSecondary);
    EXPECT_EQ(manual, c.resolvedManual);
  }
  SetIniSettingsForTesting(nullptr);
}

}  // namespace
}  // namespace vx
