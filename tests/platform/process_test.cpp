/*
 * Runs command line splitting, program start and stop, and document opening, the latter two
 * against real processes. Small scripts in a scratch directory stand in for programs and for the
 * desktop opener; a RecordingProgram notes its working directory and its arguments, and
 * WaitForRecord hands them back to the test. PATH points into the same directory, so the outcome
 * does not depend on what the machine has installed.
 */
#include "platform/process/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/recording_program.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::RecordingProgram;
using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;
using Lines = std::vector<std::string>;

struct SplitCase {
  const char* name;
  const char* text;
  Lines arguments;
};

class CommandLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLine, SplitsLikeTheWindowsCRuntime) {
  EXPECT_EQ(SplitCommandLine(GetParam().text), GetParam().arguments);
}

// Backslashes are special only in front of a quote: each pair gives one backslash, and an odd one
// left over makes the quote literal. Two before a quote thus give one backslash and open the
// quotes, while three give one backslash and a literal quote, so that the next blank still
// separates. Inside quotes a doubled quote stands for one quote and quoting goes on; an unclosed
// quote takes the rest of the line, blanks included.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"OnlyBlanks", " \t  ", {}},
        SplitCase{"BlanksAndTabsSeparate", " a  b\tc ", {"a", "b", "c"}},
        SplitCase{"QuotesGroup", "\"a b\" c", {"a b", "c"}},
        SplitCase{"EmptyQuotesAreAnArgument", "\"\" x", {"", "x"}},
        SplitCase{"QuotedPartInsideAnArgument", "a\"b c\"d e", {"ab cd", "e"}},
        SplitCase{"BackslashesAloneAreLiteral", "C:\\dir\\\\x y\\", {"C:\\dir\\\\x", "y\\"}},
        SplitCase{"BackslashQuoteIsAQuote", "a\\\"b", {"a\"b"}},
        SplitCase{"EvenBackslashesThenQuote", "a\\\\\"b c\" d", {"a\\b c", "d"}},
        SplitCase{"OddBackslashesThenQuote", "a\\\\\\\"b c", {"a\\\"b", "c"}},
        SplitCase{"DoubledQuoteInsideQuotes", "\"a \"\"b\"\" c\" d", {"a \"b\" c", "d"}},
        SplitCase{"DoubledQuoteAtTheEnd", "\"a b c\"\"", {"a b c\""}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", "x \"tail  end", {"x", "tail  end"}},
        SplitCase{"EscapedClosingQuoteKeepsQuoting", "\"C:\\Program Files\\\" next", {"C:\\Program Files\" next"}},
        SplitCase{"EightBitTextKept", "\xE9t\xE9 \"na\xEFve\"", {"\xE9t\xE9", "na\xEFve"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ProcessTest : public ::testing::Test {
 protected:
  // A stand-in for xdg-open, alone on the PATH.
  RecordingProgram InstallOpener() { return RecordingProgram(dir_ / "bin/xdg-open"); }

  ScratchDirectory dir_;
  // Declared after dir_, whose path it needs. Scripts here must call tools by full path, as with
  // /bin/sleep, since PATH holds nothing else.
  ScopedEnvironment path_{"PATH", dir_ / "bin"};
};

TEST_F(ProcessTest, StartsAProgramWithItsArgumentsInTheWorkingDirectory) {
  RecordingProgram program(dir_ / "Prog.sh");
  dir_.MakeDirectory("Media");
  StartResult result =
      StartProgram(dir_ / "prog.SH", {"one", "two words", "", "\xE9"}, dir_ / "MEDIA", false);
  EXPECT_EQ(result.code, kShellSuccess);
  EXPECT_GT(result.process, 0);
  EXPECT_EQ(program.WaitForRecord(), (Lines{dir_ / "Media", "one", "two words", "", "\xC3\xA9"}));
}

TEST_F(ProcessTest, StartFailuresGiveTheShellCodes) {
  dir_.Write("plain.txt", "not a program");
  dir_.MakeDirectory("Media");
  // A missing file in an existing directory, a missing directory and a file that is no program
  // give three different codes; a missing working directory counts as a missing path though the
  // program exists.
  EXPECT_EQ(StartProgram(dir_ / "none.sh", {}, "", false).code, kShellFileNotFound);
  EXPECT_EQ(StartProgram(dir_ / "nodir/none.sh", {}, "", false).code, kShellPathNotFound);
  EXPECT_EQ(StartProgram(dir_ / "plain.txt", {}, "", false).code, kShellAccessDenied);
  RecordingProgram program(dir_ / "prog.sh");
  EXPECT_EQ(StartProgram(program.Path(), {}, dir_ / "missing", false).code, kShellPathNotFound);
}

TEST_F(ProcessTest, CloseProgramEndsAProgramItStarted) {
  // exec puts sleep in the place of the shell under the same process id, so closing that id ends
  // the sleep itself.
  std::ofstream(dir_ / "wait.sh") << "#!/bin/sh\nexec /bin/sleep 30\n";
  ::chmod((dir_ / "wait.sh").c_str(), 0755);
  StartResult started = StartProgram(dir_ / "wait.sh", {}, "", false);
  ASSERT_EQ(started.code, kShellSuccess);
  EXPECT_TRUE(CloseProgram(started.process));
  // ESRCH needs the child to be reaped too, as a zombie would still answer signal 0.
  EXPECT_EQ(::kill(started.process, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(CloseProgram(started.process));
  EXPECT_FALSE(CloseProgram(::getpid()));
  EXPECT_FALSE(CloseProgram(0));
}

TEST_F(ProcessTest, CloseProgramGivesUpOnAProgramThatIgnoresTheRequest) {
  // An ignored signal stays ignored across exec, so sleep inherits the trap.
  std::ofstream(dir_ / "stubborn.sh") << "#!/bin/sh\ntrap '' TERM\nexec /bin/sleep 30\n";
  ::chmod((dir_ / "stubborn.sh").c_str(), 0755);
  StartResult started = StartProgram(dir_ / "stubborn.sh", {}, "", false);
  ASSERT_EQ(started.code, kShellSuccess);
  // Give the script time to set its trap before the request arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(CloseProgram(started.process, 100));
  EXPECT_EQ(::kill(started.process, 0), 0);
  ::kill(started.process, SIGKILL);
  // SIGKILL cannot be ignored, so this attempt succeeds; the earlier one must not have forgotten
  // the process when it gave up.
  EXPECT_TRUE(CloseProgram(started.process, 5000));
}

TEST_F(ProcessTest, OpensDocumentsFoldersAndUrlsWithTheDesktopOpener) {
  dir_.Write("Docs/Notes.TXT", "text");
  {
    RecordingProgram opener = InstallOpener();
    EXPECT_EQ(OpenDocument(dir_ / "docs/notes.txt", dir_ / "docs"), kShellSuccess);
    EXPECT_EQ(opener.WaitForRecord(), (Lines{dir_ / "Docs", dir_ / "Docs/Notes.TXT"}));
  }
  // The first opener's record would otherwise satisfy the second WaitForRecord.
  std::filesystem::remove(dir_ / "bin/xdg-open.record");
  RecordingProgram opener = InstallOpener();
  EXPECT_EQ(OpenDocument("http://example.org/a b?x=1", ""), kShellSuccess);
  EXPECT_EQ(opener.WaitForRecord().at(1), "http://example.org/a b?x=1");
}

TEST_F(ProcessTest, OpenDocumentFailures) {
  EXPECT_EQ(OpenDocument(dir_ / "none.pdf", ""), kShellFileNotFound);
  EXPECT_EQ(OpenDocument(dir_ / "no/none.pdf", ""), kShellPathNotFound);
  dir_.Write("a.pdf");
  EXPECT_EQ(OpenDocument(dir_ / "a.pdf", ""), kShellNoAssociation);  // no opener on the PATH
}

TEST_F(ProcessTest, ShellOpenRunsProgramsAndOpensEverythingElse) {
  RecordingProgram opener = InstallOpener();
  RecordingProgram program(dir_ / "media/Run.sh");
  std::ofstream(dir_ / "media/readme.txt") << "text";
  // The relative name is looked up in the given directory, both without regard to case.
  EXPECT_EQ(ShellOpen("run.sh", {"a b"}, dir_ / "Media", true), kShellSuccess);
  EXPECT_EQ(program.WaitForRecord(), (Lines{dir_ / "media", "a b"}));

  // The arguments are dropped for a document, so the opener's record holds just the directory and
  // the path.
  EXPECT_EQ(ShellOpen("README.TXT", {"ignored"}, dir_ / "media", false), kShellSuccess);
  EXPECT_EQ(opener.WaitForRecord(), (Lines{dir_ / "media", dir_ / "media/readme.txt"}));
}

TEST_F(ProcessTest, ShellOpenHandsADocumentMarkedExecutableToTheOpener) {
  RecordingProgram opener = InstallOpener();
  std::ofstream(dir_ / "guide.txt") << "plain text, executable bit set by a FAT mount";
  ::chmod((dir_ / "guide.txt").c_str(), 0755);
  EXPECT_EQ(ShellOpen(dir_ / "guide.txt", {}, "", false), kShellSuccess);
  EXPECT_EQ(opener.WaitForRecord().at(1), dir_ / "guide.txt");
}

TEST_F(ProcessTest, ShellOpenFindsABareNameOnThePath) {
  RecordingProgram tool(dir_ / "bin/coursetool");
  dir_.MakeDirectory("media");
  // media holds no coursetool, so the PATH decides, but the tool still starts in media.
  EXPECT_EQ(ShellOpen("coursetool", {"x"}, dir_ / "media", false), kShellSuccess);
  EXPECT_EQ(tool.WaitForRecord(), (Lines{dir_ / "media", "x"}));
}

TEST_F(ProcessTest, ShellOpenFailures) {
  dir_.MakeDirectory("media");
  EXPECT_EQ(ShellOpen("", {}, dir_ / "media", false), kShellFileNotFound);
  EXPECT_EQ(ShellOpen("none.exe", {}, dir_ / "media", false), kShellFileNotFound);
  // The backslash separates directories, so sub is a missing directory, not part of a file name.
  EXPECT_EQ(ShellOpen("sub\\none.exe", {}, dir_ / "media", false), kShellPathNotFound);
  EXPECT_EQ(ShellOpen("x.exe", {}, dir_ / "nomedia", false), kShellPathNotFound);
}

}  // namespace
}  // namespace plat
