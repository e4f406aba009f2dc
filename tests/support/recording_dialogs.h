#pragma once

// Test double of the dialog interface: installs itself for its lifetime, records every box in
// order and answers questions from scripted queues (No and 0 when nothing is queued).

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace test_support {

struct ShownBox {
  plat::BoxKind kind;
  std::string text;
  bool operator==(const ShownBox&) const = default;
};

class RecordingDialogs final : public plat::Dialogs {
 public:
  RecordingDialogs() { plat::InstallDialogs(this); }
  ~RecordingDialogs() override { plat::InstallDialogs(nullptr); }
  RecordingDialogs(const RecordingDialogs&) = delete;
  RecordingDialogs& operator=(const RecordingDialogs&) = delete;

  std::vector<ShownBox> shown;
  std::deque<bool> yesNoAnswers;
  std::deque<int> choiceAnswers;

  // The texts of the boxes shown so far, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : shown) texts.push_back(box.text);
    return texts;
  }

  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    shown.push_back({kind, std::string(text)});
  }
  bool AskYesNo(plat::BoxKind kind, std::string_view text) override {
    shown.push_back({kind, std::string(text)});
    return Next(yesNoAnswers, false);
  }
  int ShowChoiceBox(std::string_view text, std::string_view, plat::BoxPosition,
                    std::string_view) override {
    shown.push_back({plat::BoxKind::Plain, std::string(text)});
    return Next(choiceAnswers, 0);
  }
  bool ShowStatusBox(std::string_view text, std::string_view) override {
    shown.push_back({plat::BoxKind::Information, std::string(text)});
    return true;
  }
  bool HideStatusBox() override { return true; }

 private:
  template <class T>
  static T Next(std::deque<T>& answers, T fallback) {
    if (answers.empty()) return fallback;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace test_support
