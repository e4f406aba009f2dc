#pragma once

// A stand-in for the boxes in tests: records every box the code under test shows and answers
// its questions from a script. A question without a scripted answer (unless told to answer such
// questions), a scripted choice that no button of the box returns, and answers left unused when
// the double goes away fail the test.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace plat {

enum class BoxCall { Message, YesNo, Choice, ShowStatus, HideStatus };

struct RecordedBox {
  BoxCall call = BoxCall::Message;
  BoxKind kind = BoxKind::Plain;  // Plain for choice and status boxes
  std::string text;
  std::string caption;            // choice and status boxes
  BoxPosition position = BoxPosition::ScreenCenter;  // choice boxes
  std::string buttons;            // choice boxes: the "|"-separated list as given
  int result = 0;                 // what the call returned (1/0 for true/false)
};

class RecordingDialogs : public Dialogs {
 public:
  RecordingDialogs() = default;
  ~RecordingDialogs() override;
  RecordingDialogs(const RecordingDialogs&) = delete;
  RecordingDialogs& operator=(const RecordingDialogs&) = delete;

  // Answers for the coming questions, in order.
  void AnswerYesNo(bool yes);
  void AnswerChoice(int result);  // 10 + i for button i, or 0
  // Answers every question that has no scripted answer with No and no choice, without failing:
  // for fuzzing, where any question may come.
  void AnswerUnscriptedQuestions() { answerUnscripted_ = true; }

  const std::vector<RecordedBox>& Boxes() const { return boxes_; }

  // The kind and text of every box with one OK button, in order.
  std::vector<std::pair<BoxKind, std::string>> MessageBoxes() const;

  // Forgets the boxes shown so far.
  void Clear() { boxes_.clear(); }
  bool StatusBoxShown() const { return statusShown_; }

  void ShowMessageBox(BoxKind kind, std::string_view text) override;
  bool AskYesNo(BoxKind kind, std::string_view text) override;
  int ShowChoiceBox(std::string_view text, std::string_view caption, BoxPosition position,
                    std::string_view buttons) override;
  bool ShowStatusBox(std::string_view text, std::string_view caption) override;
  bool HideStatusBox() override;

 private:
  std::vector<RecordedBox> boxes_;
  std::deque<bool> yesNoAnswers_;
  std::deque<int> choiceAnswers_;
  bool statusShown_ = false;
  bool answerUnscripted_ = false;
};

// Installs dialogs for the lifetime of the object and puts back what was installed before.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(Dialogs& dialogs);
  ~ScopedDialogs();
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  Dialogs* previous_;
};

// A RecordingDialogs that is installed for its own lifetime.
class InstalledRecordingDialogs : public RecordingDialogs {
 private:
  ScopedDialogs installed_{*this};
};

}  // namespace plat
