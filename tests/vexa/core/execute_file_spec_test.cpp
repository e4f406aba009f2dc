#include "vexa/core/execute_file_spec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dialogs/dialogs.h"
#include "platform/process/process.h"
#include "support/recording_program.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::RecordingProgram;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
using Lines = std::vector<std::string>;

// Keeps every message box instead of showing it.
class BoxRecorder final : public plat::Dialogs {
 public:
  BoxRecorder() { plat::InstallDialogs(this); }
  ~BoxRecorder() override { plat::InstallDialogs(nullptr); }

  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    kinds.push_back(kind);
    texts.emplace_back(text);
  }
  bool AskYesNo(plat::BoxKind, std::string_view) override { return false; }
  int ShowChoiceBox(std::string_view, std::string_view, plat::BoxPosition, std::string_view) override {
    return 0;
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { return false; }
  bool HideStatusBox() override { return false; }

  std::vector<plat::BoxKind> kinds;
  std::vector<std::string> texts;
};

class ExecuteFileSpecTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
  std::string media_ = dir_.MakeDirectory("Media");
  ScopedEnvironment path_{"PATH", dir_ / "bin"};  // no document opener unless a test adds one
  BoxRecorder boxes_;
};

TEST_F(ExecuteFileSpecTest, StartsAHiddenProgramWithQuotedParametersInTheWorkingDirectory) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  ExecuteFileSpec("/hide|" + program.Path() + "|-play \"unit 1\\clip one.ogg\" x\\\"y", media_);
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "-play", "unit 1\\clip one.ogg", "x\"y"}));
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(ExecuteFileSpecTest, AFileWithoutABarStartsWithoutParameters) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  ExecuteFileSpec(program.Path(), media_);
  EXPECT_EQ(program.WaitForRecord(), Lines{media_});
}

TEST_F(ExecuteFileSpecTest, OnlyTheFirstBarSeparatesTheParameters) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  ExecuteFileSpec(program.Path() + "|a|b c", media_);
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "a|b", "c"}));
}

TEST_F(ExecuteFileSpecTest, ExpandsTheDesktopDirectoryEverywhere) {
  ScopedEnvironment desktop("XDG_DESKTOP_DIR", dir_ / "Desk");
  RecordingProgram program(dir_ / "Desk/start.sh");
  ExecuteFileSpec("%DESKTOPDIR%/start.sh|%DESKTOPDIR%\\notes.txt %desktopdir%", media_);
  EXPECT_EQ(program.WaitForRecord(),
            (Lines{media_, dir_ / "Desk" + "\\notes.txt", "%desktopdir%"}));
}

TEST_F(ExecuteFileSpecTest, ARelativeFileIsFoundInTheWorkingDirectory) {
  RecordingProgram program(media_ + "/Extras/Play.sh");
  ExecuteFileSpec("extras\\play.sh|1", dir_ / "MEDIA");
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "1"}));
}

TEST_F(ExecuteFileSpecTest, ADocumentOpensWithTheDesktopOpener) {
  RecordingProgram opener(dir_ / "bin/xdg-open");
  dir_.Write("Media/Help.html", "<p>help</p>");
  ExecuteFileSpec("help.html", media_);
  EXPECT_EQ(opener.WaitForRecord(), (Lines{media_, media_ + "/Help.html"}));
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(ExecuteFileSpecTest, AMissingFileShowsTheExecutionErrorBox) {
  ExecuteFileSpec("/hide|none.exe|p \"q\"", media_);
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_EQ(boxes_.kinds[0], plat::BoxKind::Error);
  EXPECT_EQ(boxes_.texts[0],
            "Execution error.\n\n   File = \"none.exe\"\n   Parameters = \"p \"q\"\"\n"
            "   Error code = 2");
}

TEST_F(ExecuteFileSpecTest, FailureCodesReachTheBox) {
  dir_.Write("Media/manual.pdf");
  ExecuteFileSpec("missing\\setup.exe", media_);
  ExecuteFileSpec("manual.pdf", media_);  // no opener installed
  EXPECT_EQ(boxes_.texts, (Lines{ExecutionErrorText("missing\\setup.exe", "", plat::kShellPathNotFound),
                                 ExecutionErrorText("manual.pdf", "", plat::kShellNoAssociation)}));
  EXPECT_EQ(ExecutionErrorText("f", "", 31),
            "Execution error.\n\n   File = \"f\"\n   Parameters = \"\"\n   Error code = 31");
}

}  // namespace
}  // namespace vx
