#pragma once

// The dictation control: 640 x 480 of a scene, with a header picture whose right end is the done
// area, an instruction text, the answer field in which the learner types what the audio dictates,
// and a row of buttons to listen (and pause, which goes back 2 seconds), to go back to the start
// of the audio and to compare the answer with the dictated text. Its result tells whether the
// learner typed nothing (0), too little (1) or at least half as much as the dictated text (2).
//
// Pictures and texts come from the resource manager; the audio is a file of the media directory,
// played on the multimedia-control device. A button whose work fails (an audio file that does
// not open, a reference text that does not load) reports the error in an error box.
//
// A handler of OnDone may destroy the control (custom_control.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/mci_player.h"
#include "vexa/exercises/dictation_control.h"
#include "vexa/graphics/custom_control.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/res_manager.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx {

inline constexpr int kDictorWidth = 640;
inline constexpr int kDictorHeight = 480;

inline constexpr std::string_view kListenCaption = "Li&sten";
inline constexpr std::string_view kPauseCaption = "Pau&se";
inline constexpr std::string_view kToBeginningCaption = "To &Beginning";
inline constexpr std::string_view kShowTextCaption = "Show &Text";
inline constexpr std::string_view kHideTextCaption = "Hide &Text";
inline constexpr std::string_view kOriginalTextLine =
    "=============== THE ORIGINAL TEXT: ===============";

// How far a pause goes back, in milliseconds.
inline constexpr int32_t kPauseRewindMs = 2000;

// The sum of the lengths of the lines after ka::CompactSpaces.
int32_t CompactedLength(const std::vector<std::string>& lines);

class TVxDictor final : public TVxCustomControl {
 public:
  explicit TVxDictor(QWidget* parent = nullptr, TVxResManager& resources = ResManager(),
                     std::string mediaDirectory = GetMediaDir());
  ~TVxDictor() override;

  // Loads what is named, hides the buttons that have nothing to work on and gives the answer
  // field the focus. From here on every change of the answer sets Typed; the initial text does
  // not.
  void Setup(const TVxDictorNames& names);
  // An empty reference name reads as an empty reference text.
  int32_t Result();
  bool Typed() const { return typed_; }

  std::function<void()> OnDone;

 private:
  class DoneArea;

  void BuildHeader();
  void BuildInstructions();
  void BuildButtons();
  void BuildAnswer();

  void ListenClick();
  void PlayerNotify();
  void ToBeginningClick();
  void ShowTextClick();
  void FillCompareMemo();
  void Done();
  void Play();
  // Runs a button's work; an error it raises shows in an error box.
  template <class Work>
  void Reporting(Work&& work);
  std::vector<std::string> ReferenceLines();

  TVxResManager& resources_;
  QLabel* headerPicture_ = nullptr;
  QPlainTextEdit* instructions_ = nullptr;
  QPushButton* listen_ = nullptr;
  QPushButton* toBeginning_ = nullptr;
  QPushButton* showText_ = nullptr;
  QPlainTextEdit* answer_ = nullptr;
  QPlainTextEdit* compare_ = nullptr;
  std::unique_ptr<plat::MciPlayer> player_;

  std::string audioName_;
  std::string referenceName_;
  bool typed_ = false;
  bool trackingChanges_ = false;
  bool paused_ = false;
  bool showingText_ = false;  // the reference text in place of the answer
};

}  // namespace vx
