#pragma once

// A stand-in for the image dialog in tests: records every dialog the code under test shows and
// closes it as the learner would, by a scripted click. An answer names a hot spot or gives a
// picture point; the dialog's own rules decide what the click does (hot_spot_list.h). A dialog
// that would stay open on its answer (a miss, a spot it does not have, clicks it ignores), a
// dialog without auto-close and without an answer, and answers left unused when the double goes
// away fail the test. A dialog with auto-close and no answer closes with "" as its timer would.

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "vexa/dialogs/dialog.h"
#include "vexa/dialogs/image_dialogs.h"

namespace vexa_test {

class RecordingImageDialogs : public vx::TVxImageDialogs {
 public:
  RecordingImageDialogs() = default;
  ~RecordingImageDialogs() override;
  RecordingImageDialogs(const RecordingImageDialogs&) = delete;
  RecordingImageDialogs& operator=(const RecordingImageDialogs&) = delete;

  // Answers for the coming dialogs, in order: a click on the hot spot of that name, or a click at
  // a picture point.
  void AnswerHotSpot(std::string name);
  void AnswerClick(int x, int y);
  // Closes every dialog without a scripted answer with "", without failing: for fuzzing, where
  // any dialog may come.
  void AnswerUnscriptedDialogs() { answerUnscripted_ = true; }

  const std::vector<vx::TVxDialog>& Shown() const { return shown_; }
  void Clear() { shown_.clear(); }

  std::string Execute(const vx::TVxDialog& dialog) override;

 private:
  struct Point {
    int x;
    int y;
  };
  using Answer = std::variant<std::string, Point>;

  std::string Click(const vx::TVxDialog& dialog, const Answer& answer);

  std::vector<vx::TVxDialog> shown_;
  std::deque<Answer> answers_;
  bool answerUnscripted_ = false;
};

// Installs image dialogs for the lifetime of the object and puts back what was installed before.
class ScopedImageDialogs {
 public:
  explicit ScopedImageDialogs(vx::TVxImageDialogs& dialogs)
      : previous_(vx::InstallImageDialogs(&dialogs)) {}
  ~ScopedImageDialogs() { vx::InstallImageDialogs(previous_); }
  ScopedImageDialogs(const ScopedImageDialogs&) = delete;
  ScopedImageDialogs& operator=(const ScopedImageDialogs&) = delete;

 private:
  vx::TVxImageDialogs* previous_;
};

// A RecordingImageDialogs that is installed for its own lifetime.
class InstalledRecordingImageDialogs : public RecordingImageDialogs {
 private:
  ScopedImageDialogs installed_{*this};
};

}  // namespace vexa_test
