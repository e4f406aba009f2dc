/*
 * Checks what happens when an internal condition fails: which box is shown and how the process
 * ends. Failing calls run in a child process, where ExitedWithFailure accepts a normal exit with a
 * non-zero status but not death by a signal. The box is judged by what the child writes to stderr.
 */
#include "ka/internal_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "support/recording_dialogs.h"

namespace ka {
namespace {

// The halt must not report success to whoever started the program.
bool ExitedWithFailure(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

// Without installed dialogs the box goes to stderr, which the death test sees.

TEST(InternalCheck, FailedConditionShowsTheBoxWithTheReasonAndExitsNonZero) {
  // StrEq compares the whole of stderr, so extra output fails the test too.
  EXPECT_EXIT(InternalCheck(false, "stack overflow"), ExitedWithFailure,
              ::testing::StrEq("INTERNAL ERROR (stack overflow)\n"));
}

TEST(InternalCheck, FailedConditionWithoutReasonShowsTheBareText) {
  EXPECT_EXIT(InternalCheck(false), ExitedWithFailure, ::testing::StrEq("INTERNAL ERROR\n"));
  EXPECT_EXIT(InternalError(""), ExitedWithFailure, ::testing::StrEq("INTERNAL ERROR\n"));
}

// Tells on stderr which kind of box was asked for.
class KindReportingDialogs final : public plat::Dialogs {
 public:
  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s box: %.*s", kind == plat::BoxKind::Error ? "error" : "other",
                 static_cast<int>(text.size()), text.data());
  }
  bool AskYesNo(plat::BoxKind, std::string_view) override { return false; }
  int ShowChoiceBox(std::string_view, std::string_view, plat::BoxPosition, std::string_view) override {
    return 0;
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { return false; }
  bool HideStatusBox() override { return false; }
};

TEST(InternalCheck, TheBoxIsAnErrorBoxOfTheInstalledDialogs) {
  // The block runs in the child, so the parent's dialogs stay as they were.
  EXPECT_EXIT(
      {
        KindReportingDialogs dialogs;
        plat::InstallDialogs(&dialogs);
        InternalCheck(false, "bad class");
      },
      ExitedWithFailure, ::testing::StrEq("error box: INTERNAL ERROR (bad class)"));
}

TEST(InternalCheck, HoldingConditionShowsNoBox) {
  plat::RecordingDialogs dialogs;
  plat::ScopedDialogs installed(dialogs);
  // Runs in the test process itself, so the call has to return.
  InternalCheck(true, "never shown");
  EXPECT_TRUE(dialogs.Boxes().empty());
}

}  // namespace
}  // namespace ka
