#include "support/recording_dialogs.h"

#include <gtest/gtest.h>

#include "platform/dialogs/choice_captions.h"

namespace plat {

RecordingDialogs::~RecordingDialogs() {
  // A leftover answer means the code asked fewer questions than the test expected.
  EXPECT_TRUE(yesNoAnswers_.empty()) << yesNoAnswers_.size() << " Yes/No answer(s) never asked for";
  EXPECT_TRUE(choiceAnswers_.empty()) << choiceAnswers_.size() << " choice answer(s) never asked for";
}

void RecordingDialogs::AnswerYesNo(bool yes) { yesNoAnswers_.push_back(yes); }

void RecordingDialogs::AnswerChoice(int result) { choiceAnswers_.push_back(result); }

void RecordingDialogs::ShowMessageBox(BoxKind kind, std::string_view text) {
  boxes_.push_back({BoxCall::Message, kind, std::string(text), {}, {}, {}, 0});
}

bool RecordingDialogs::AskYesNo(BoxKind kind, std::string_view text) {
  bool yes = false;
  if (yesNoAnswers_.empty()) {
    if (!answerUnscripted_) ADD_FAILURE() << "Yes/No question without a scripted answer: " << text;
  } else {
    yes = yesNoAnswers_.front();
    yesNoAnswers_.pop_front();
  }
  boxes_.push_back({BoxCall::YesNo, kind, std::string(text), {}, {}, {}, yes ? 1 : 0});
  return yes;
}

int RecordingDialogs::ShowChoiceBox(std::string_view text, std::string_view caption,
                                    BoxPosition position, std::string_view buttons) {
  // Like the real box: without captions nothing is shown and nothing is asked.
  const int count = static_cast<int>(SplitChoiceCaptions(buttons).size());
  int result = kNoChoice;
  if (count > 0) {
    if (choiceAnswers_.empty()) {
      if (!answerUnscripted_) ADD_FAILURE() << "choice box without a scripted answer: " << text;
    } else {
      result = choiceAnswers_.front();
      choiceAnswers_.pop_front();
      EXPECT_TRUE(result == kNoChoice || (result > kChoiceResultBase && result <= kChoiceResultBase + count))
          << "scripted choice " << result << " for a box of " << count << " button(s)";
    }
  }
  boxes_.push_back({BoxCall::Choice, BoxKind::Plain, std::string(text), std::string(caption),
                    position, std::string(buttons), result});
  return result;
}

bool RecordingDialogs::ShowStatusBox(std::string_view text, std::string_view caption) {
  // True only when the box was not up yet; a repeated call is logged with result 0 and its new
  // text.
  const bool shown = !statusShown_;
  statusShown_ = true;
  boxes_.push_back({BoxCall::ShowStatus, BoxKind::Plain, std::string(text), std::string(caption), {}, {},
                    shown ? 1 : 0});
  return shown;
}

bool RecordingDialogs::HideStatusBox() {
  // Hiding a box that is not up returns false but is logged all the same.
  const bool hidden = statusShown_;
  statusShown_ = false;
  boxes_.push_back({BoxCall::HideStatus, BoxKind::Plain, {}, {}, {}, {}, hidden ? 1 : 0});
  return hidden;
}

ScopedDialogs::ScopedDialogs(Dialogs& dialogs) : previous_(InstallDialogs(&dialogs)) {}

// Nested scopes must end in reverse order, or an outer one's dialogs would be put back too late.
// In InstalledRecordingDialogs this member goes before the base class, so the previous dialogs are
// back before the leftover answers are checked.
ScopedDialogs::~ScopedDialogs() { InstallDialogs(previous_); }

std::vector<std::pair<BoxKind, std::string>> RecordingDialogs::MessageBoxes() const {
  std::vector<std::pair<BoxKind, std::string>> messages;
  for (const RecordedBox& box : boxes_) {
    // Yes/No questions also carry a kind, but are left out here.
    if (box.call == BoxCall::Message) messages.emplace_back(box.kind, box.text);
  }
  return messages;
}

}  // namespace plat
