#include "support/recording_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/dialogs/choice_captions.h"

namespace plat {
namespace {

TEST(RecordingDialogs, RecordsMessageBoxes) {
  RecordingDialogs dialogs;
  dialogs.ShowMessageBox(BoxKind::Error, "Logging error.");
  dialogs.ShowMessageBox(BoxKind::Plain, "exe");
  ASSERT_EQ(dialogs.Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Boxes()[0].call, BoxCall::Message);
  EXPECT_EQ(dialogs.Boxes()[0].kind, BoxKind::Error);
  EXPECT_EQ(dialogs.Boxes()[0].text, "Logging error.");
  EXPECT_EQ(dialogs.Boxes()[1].kind, BoxKind::Plain);
}

TEST(RecordingDialogs, AnswersQuestionsInScriptedOrder) {
  RecordingDialogs dialogs;
  dialogs.AnswerYesNo(true);
  dialogs.AnswerYesNo(false);
  // Choices queue apart from Yes/No answers, so 12 goes to the choice box although that is asked
  // between the two questions.
  dialogs.AnswerChoice(12);
  EXPECT_TRUE(dialogs.AskYesNo(BoxKind::Confirmation, "first"));
  EXPECT_EQ(dialogs.ShowChoiceBox("which?", "Confirmation", BoxPosition::OwnerFormCenter, "A|B|C"), 12);
  EXPECT_FALSE(dialogs.AskYesNo(BoxKind::Confirmation, "second"));
  ASSERT_EQ(dialogs.Boxes().size(), 3u);
  const RecordedBox& choice = dialogs.Boxes()[1];
  EXPECT_EQ(choice.call, BoxCall::Choice);
  EXPECT_EQ(choice.caption, "Confirmation");
  EXPECT_EQ(choice.position, BoxPosition::OwnerFormCenter);
  EXPECT_EQ(choice.buttons, "A|B|C");
  EXPECT_EQ(choice.result, 12);
  // A No is recorded as 0.
  EXPECT_EQ(dialogs.Boxes()[2].result, 0);
}

TEST(RecordingDialogs, ChoiceWithoutCaptionsReturnsZeroAndUsesNoAnswer) {
  RecordingDialogs dialogs;
  dialogs.AnswerChoice(11);
  // A lone bar holds no caption, so the call takes no answer and 11 is still there for the next
  // one.
  EXPECT_EQ(dialogs.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, "|"), kNoChoice);
  EXPECT_EQ(dialogs.ShowChoiceBox("t", "c", BoxPosition::ScreenCenter, "Only"), 11);
}

TEST(RecordingDialogs, StatusBoxIsRefusedTwiceAndHiddenOnce) {
  RecordingDialogs dialogs;
  EXPECT_FALSE(dialogs.HideStatusBox());
  EXPECT_TRUE(dialogs.ShowStatusBox("Installing...", "Kolt"));
  EXPECT_FALSE(dialogs.ShowStatusBox("again", "Kolt"));
  EXPECT_TRUE(dialogs.StatusBoxShown());
  EXPECT_TRUE(dialogs.HideStatusBox());
  EXPECT_FALSE(dialogs.StatusBoxShown());
  // Refused calls are recorded too: hide, show, show, hide make four, and the first show is entry
  // 1.
  EXPECT_EQ(dialogs.Boxes().size(), 4u);
  EXPECT_EQ(dialogs.Boxes()[1].text, "Installing...");
}

TEST(RecordingDialogs, QuestionWithoutScriptedAnswerFailsTheTest) {
  RecordingDialogs dialogs;
  // Starts true so that the false given without an answer is visible.
  bool answer = true;
  EXPECT_NONFATAL_FAILURE(answer = dialogs.AskYesNo(BoxKind::Confirmation, "Really?"),
                          "without a scripted answer: Really?");
  EXPECT_FALSE(answer);
  EXPECT_NONFATAL_FAILURE(dialogs.ShowChoiceBox("Pick", "", BoxPosition::ScreenCenter, "A|B"),
                          "without a scripted answer: Pick");
}

TEST(RecordingDialogs, ChoiceThatNoButtonReturnsFailsTheTest) {
  RecordingDialogs dialogs;
  // Two buttons return 11 or 12, so 13 belongs to neither.
  dialogs.AnswerChoice(13);
  EXPECT_NONFATAL_FAILURE(dialogs.ShowChoiceBox("Pick", "", BoxPosition::ScreenCenter, "A|B"),
                          "scripted choice 13 for a box of 2 button(s)");
}

TEST(RecordingDialogs, UnusedAnswersFailTheTest) {
  // Leftover answers are reported on destruction, so the object must be created and destroyed
  // inside the macro's statement.
  EXPECT_NONFATAL_FAILURE(
      {
        RecordingDialogs dialogs;
        dialogs.AnswerYesNo(true);
      },
      "1 Yes/No answer(s) never asked for");
}

TEST(ScopedDialogs, InstallsAndPutsBackWhatWasBefore) {
  Dialogs& fallback = CurrentDialogs();
  RecordingDialogs outer;
  {
    ScopedDialogs installOuter(outer);
    EXPECT_EQ(&CurrentDialogs(), &outer);
    RecordingDialogs inner;
    {
      ScopedDialogs installInner(inner);
      EXPECT_EQ(&CurrentDialogs(), &inner);
      CurrentDialogs().ShowMessageBox(BoxKind::Plain, "to inner");
    }
    // Scopes nest: the end of the inner one brings back outer, not the fallback.
    EXPECT_EQ(&CurrentDialogs(), &outer);
    EXPECT_EQ(inner.Boxes().size(), 1u);
  }
  EXPECT_EQ(&CurrentDialogs(), &fallback);
  EXPECT_TRUE(outer.Boxes().empty());
}

}  // namespace
}  // namespace plat
