#pragma once

// A typed-answer gap: a frameless edit box in the gap font in which the learner types the
// answer, judged by its alternatives (write_gap_model.h).

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/gui/edit_box.h"
#include "vexa/exercises/gap.h"
#include "vexa/exercises/write_gap_model.h"

class QWidget;

namespace vx {

class TVxWriteGap final : public TIVxGap {
 public:
  // The edit box, a child of the parent, is as high as the canvas font's text (the layout's
  // text font) and as wide as the widest alternative in the gap font followed by "XX", plus 4.
  // Every change of its text turns its font black on its current background.
  TVxWriteGap(std::string_view items, const plat::Font& gapFont, plat::Canvas& canvas,
              QWidget& parent);

  void SetText(std::string_view text) { edit_->SetText(text); }

  // Rewrites the text as the judging shows it: the alternative's spelling when right, the
  // wrong tail in parentheses when wrong.
  bool Check() override;
  void Clear() override;
  bool IsCorrect() const override;
  // When Check is false: the first alternative, or "?????" without alternatives.
  void ShowAnswer() override;
  std::string BestAnswer() const override;
  int Width() const override { return edit_->Width(); }
  void SetPos(int x, int y) override { edit_->SetPos(x, y); }
  void SetFocus() override { edit_->Focus(); }
  bool Focused() const override { return edit_->Focused(); }

 protected:
  void SetColors(plat::Color fontColor, plat::Color backgroundColor) override;

 private:
  TVxWriteGapModel model_;
  std::unique_ptr<plat::EditBox> edit_;
};

}  // namespace vx
