/*
 * Runs file specs of the form "/hide|file|parameters" with real programs in a scratch directory. A
 * RecordingProgram notes its working directory and then its arguments, which WaitForRecord returns
 * as lines, so one comparison covers both. Failures appear as message boxes, which the fixture's
 * recording dialogs catch instead of showing them.
 */
#include "vexa/core/execute_file_spec.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/process/process.h"
#include "support/recording_dialogs.h"
#include "support/recording_program.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::RecordingProgram;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
using Lines = std::vector<std::string>;

// The texts of the boxes shown so far.
Lines BoxTexts(const plat::RecordingDialogs& dialogs) {
  Lines texts;
  for (const auto& box : dialogs.Boxes()) texts.push_back(box.text);
  return texts;
}

class ExecuteFileSpecTest : public ::testing::Test {
 protected:
  ScratchDirectory dir_;
  std::string media_ = dir_.MakeDirectory("Media");
  ScopedEnvironment path_{"PATH", dir_ / "bin"};  // no document opener unless a test adds one
  plat::RecordingDialogs boxes_;
  // Declared after boxes_, so it is destroyed first and the installed dialogs do not outlive their
  // target.
  plat::ScopedDialogs installed_{boxes_};
};

TEST_F(ExecuteFileSpecTest, StartsAHiddenProgramWithQuotedParametersInTheWorkingDirectory) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  // Quotes group words and are dropped, a backslash before another character stays, and \" gives a
  // plain quote: x\"y arrives as x"y.
  ExecuteFileSpec("/hide|" + program.Path() + "|-play \"unit 1\\clip one.ogg\" x\\\"y", media_);
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "-play", "unit 1\\clip one.ogg", "x\"y"}));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ExecuteFileSpecTest, AFileWithoutABarStartsWithoutParameters) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  ExecuteFileSpec(program.Path(), media_);
  EXPECT_EQ(program.WaitForRecord(), Lines{media_});
}

TEST_F(ExecuteFileSpecTest, OnlyTheFirstBarSeparatesTheParameters) {
  RecordingProgram program(dir_ / "tools/lab.sh");
  ExecuteFileSpec(program.Path() + "|a|b c", media_);
  // Everything after the first bar is parameter text, "a|b c", which is then split at the space.
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "a|b", "c"}));
}

TEST_F(ExecuteFileSpecTest, ExpandsTheDesktopDirectoryEverywhere) {
  ScopedEnvironment desktop("XDG_DESKTOP_DIR", dir_ / "Desk");
  RecordingProgram program(dir_ / "Desk/start.sh");
  // The placeholder is replaced in the file and in the parameters, but only in upper case. The
  // backslash in the parameters is kept, while separators in the file part may be converted, as
  // the next test shows.
  ExecuteFileSpec("%DESKTOPDIR%/start.sh|%DESKTOPDIR%\\notes.txt %desktopdir%", media_);
  EXPECT_EQ(program.WaitForRecord(),
            (Lines{media_, dir_ / "Desk" + "\\notes.txt", "%desktopdir%"}));
}

TEST_F(ExecuteFileSpecTest, ARelativeFileIsFoundInTheWorkingDirectory) {
  RecordingProgram program(media_ + "/Extras/Play.sh");
  // Neither the directory, the file name nor the separator matches the disk exactly:
  // "extras\play.sh" in "MEDIA" must find "Media/Extras/Play.sh", and the program starts in the
  // directory as it is really spelled.
  ExecuteFileSpec("extras\\play.sh|1", dir_ / "MEDIA");
  EXPECT_EQ(program.WaitForRecord(), (Lines{media_, "1"}));
}

TEST_F(ExecuteFileSpecTest, ADocumentOpensWithTheDesktopOpener) {
  // The fixture's PATH holds only this bin directory, so this script is the one opener that can be
  // found. It receives the full path with the case on disk.
  RecordingProgram opener(dir_ / "bin/xdg-open");
  dir_.Write("Media/Help.html", "<p>help</p>");
  ExecuteFileSpec("help.html", media_);
  EXPECT_EQ(opener.WaitForRecord(), (Lines{media_, media_ + "/Help.html"}));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ExecuteFileSpecTest, AMissingFileShowsTheExecutionErrorBox) {
  ExecuteFileSpec("/hide|none.exe|p \"q\"", media_);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].kind, plat::BoxKind::Error);
  // The parameters are put between quotes without escaping, so p "q" shows as "p "q"", and the
  // /hide prefix is not part of the file name.
  EXPECT_EQ(boxes_.Boxes()[0].text,
            "Execution error.\n\n   File = \"none.exe\"\n   Parameters = \"p \"q\"\"\n"
            "   Error code = 2");
}

TEST_F(ExecuteFileSpecTest, FailureCodesReachTheBox) {
  dir_.Write("Media/manual.pdf");
  ExecuteFileSpec("missing\\setup.exe", media_);
  ExecuteFileSpec("manual.pdf", media_);  // no opener installed
  // Building the expected texts with ExecutionErrorText checks the codes alone: a missing
  // directory and a document without an opener. The literal text below fixes the wording.
  EXPECT_EQ(BoxTexts(boxes_), (Lines{ExecutionErrorText("missing\\setup.exe", "", plat::kShellPathNotFound),
                                 ExecutionErrorText("manual.pdf", "", plat::kShellNoAssociation)}));
  EXPECT_EQ(ExecutionErrorText("f", "", 31),
            "Execution error.\n\n   File = \"f\"\n   Parameters = \"\"\n   Error code = 31");
}

}  // namespace
}  // namespace vx
