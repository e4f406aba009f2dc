#pragma once

// A gap of the gap-fill text: a control in which the learner answers, and the judging of that
// answer. The gap fill checks, clears, colours, reveals, places and focuses its gaps through
// this interface without knowing their kind.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/graphics/color.h"
#include "platform/gui/shift_state.h"
#include "vexa/exercises/gap_entry.h"

namespace vx {

// The virtual-key code of the Enter key.
inline constexpr int32_t kVkReturn = 13;

class TIVxGap {
 public:
  virtual ~TIVxGap() = default;

  // Judges the answer; a typed-answer gap may rewrite its text.
  virtual bool Check() = 0;
  // Empties the answer.
  virtual void Clear() = 0;
  // Judges the answer without changing anything.
  virtual bool IsCorrect() const = 0;
  // Puts a right answer into the gap unless it holds one.
  virtual void ShowAnswer() = 0;
  // The best-matching alternative of a typed answer; empty for a multiple-choice gap.
  virtual std::string BestAnswer() const = 0;

  // Both give the control these colours: the background and the font's.
  void SetWrongColors(plat::Color fontColor, plat::Color backgroundColor) {
    SetColors(fontColor, backgroundColor);
  }
  void SetNormalColors(plat::Color fontColor, plat::Color backgroundColor) {
    SetColors(fontColor, backgroundColor);
  }

  // The control's width in pixels.
  virtual int Width() const = 0;
  // The control's left and top, in the coordinates of its parent.
  virtual void SetPos(int x, int y) = 0;
  // EFocusError (platform/gui/control_focus.h) when the control is hidden or disabled.
  virtual void SetFocus() = 0;
  // Whether the control is its window's focused control.
  virtual bool Focused() const = 0;

  const std::string& Comment() const { return comment_; }
  void SetComment(std::string comment) { comment_ = std::move(comment); }

  // Fired when Enter is released in the control with neither Shift, Ctrl nor Alt held; the
  // handler may free the gap.
  std::function<void(TIVxGap& sender)> OnEnter;

 protected:
  virtual void SetColors(plat::Color fontColor, plat::Color backgroundColor) = 0;
  // Every key released in the control comes here.
  void KeyUp(int32_t key, const plat::ShiftState& shift);

 private:
  std::string comment_;
};

// Measures texts in the gap font on the layout's canvas: the canvas takes the gap font for each
// measurement and gets its own font back afterwards.
TVxTextWidth GapFontWidth(plat::Canvas& canvas, const plat::Font& gapFont);

}  // namespace vx
