#pragma once

// The gap-fill control: an exercise text laid out into a picture of the control's width, with a
// line under each gap and the gap's control placed over it. A scroll box carries the picture and
// the gap controls together, so a long text scrolls with its gaps. The control checks, clears,
// colours and reveals its gaps, moves the focus from gap to gap on Enter, and reports the
// focused gap's comment and best answer. The gaps are reached only through its operations.
//
// Colour, line spacing, the wrong colours and the fonts take effect at the next load or check:
// changing them lays nothing out again.
//
// A handler of OnGapEnter may destroy the control (custom_control.h).

#include <functional>
#include <string>
#include <vector>

#include "ka/base/stream.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "vexa/exercises/gap.h"
#include "vexa/exercises/gap_list.h"
#include "vexa/graphics/custom_control.h"

class QScrollArea;

namespace vx {

inline constexpr int kGapfillInitialWidth = 300;
inline constexpr int kGapfillInitialHeight = 200;
inline constexpr double kDefaultLineSpacing = 100;

class TVxGapfill final : public TVxCustomControl {
 public:
  // 300 x 200, white, the text in "Arial" 10 points black, the gaps in the same font bold.
  explicit TVxGapfill(QWidget* parent = nullptr);
  ~TVxGapfill() override;

  // Frees the lines and the gaps, reads the lines (from the stream's position to its end; a line
  // ends at CR LF, CR or LF), lays them out and shows the new picture. When reading or laying
  // out fails, the control is left without lines, gaps and picture, and the error goes on;
  // EVxGapTextTooLarge (gap_text_layout.h) for a text whose picture would be too large.
  void LoadFromStream(ka::Stream& stream);
  // No lines, no gaps, an empty picture of the client's size.
  void Clear();

  // Checks every gap in text order and returns how many are right; with markWrong, the wrong
  // ones get the wrong colours.
  int Check(bool markWrong);
  void ClearAnswers();
  void ShowAnswers();
  // Every gap in the text font's colour on the control colour.
  void ResetGapColors();
  // Nothing without gaps; EFocusError (platform/gui/control_focus.h) when the control is hidden
  // or disabled.
  void FocusFirstGap();
  int GapCount() const { return gaps_.Count(); }
  // The first gap, in text order, that has the focus; nullptr when none has it.
  TIVxGap* FocusedGap() const;
  // The focused gap's comment; empty when no gap has the focus.
  std::string FocusedGapComment() const;
  // The focused typed-answer gap's best-matching alternative for its text; empty when no gap,
  // or a multiple-choice gap, has the focus.
  std::string FocusedBestAnswer() const;

  const plat::Font& TextFont() const { return textFont_; }
  void SetTextFont(const plat::Font& font) { textFont_ = font; }
  const plat::Font& GapFont() const { return gapFont_; }
  void SetGapFont(const plat::Font& font) { gapFont_ = font; }
  plat::Color Color() const { return color_; }
  void SetColor(plat::Color color);
  // In percent of the text height.
  double LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(double percent) { lineSpacing_ = percent; }
  plat::Color WrongFontColor() const { return wrongFontColor_; }
  void SetWrongFontColor(plat::Color color) { wrongFontColor_ = color; }
  plat::Color WrongColor() const { return wrongColor_; }
  void SetWrongColor(plat::Color color) { wrongColor_ = color; }
  // Set: Enter in a gap fires OnGapEnter; clear: it moves the focus to the next gap, from the
  // last to the first.
  bool EnterFiresEvent() const { return enterFiresEvent_; }
  void SetEnterFiresEvent(bool value) { enterFiresEvent_ = value; }
  // Set: a gap without a comment gets the comment "!spell".
  bool SpellByDefault() const { return spellByDefault_; }
  void SetSpellByDefault(bool value) { spellByDefault_ = value; }

  // The picture the last load laid out.
  const plat::Bitmap& Picture() const;

  std::function<void(TVxGapfill& sender)> OnGapEnter;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Sheet;
  class GapMaker;

  void FitScrollBox();
  void LayOut();
  void ShowPicture(const plat::Bitmap& picture);
  void HandleGapEnter(TIVxGap& gap);
  void FocusGap(TIVxGap& gap);

  plat::Color color_ = plat::kWhite;
  plat::Font textFont_;
  plat::Font gapFont_;
  double lineSpacing_ = kDefaultLineSpacing;
  plat::Color wrongFontColor_ = plat::kRed;
  plat::Color wrongColor_;
  bool enterFiresEvent_ = false;
  bool spellByDefault_ = false;
  std::vector<std::string> lines_;
  // Children of the control, gone with it.
  QScrollArea* scrollBox_;
  Sheet* sheet_;
  // Declared last, so the gaps go before the sheet that holds their controls.
  TVxGapList gaps_;
};

}  // namespace vx
