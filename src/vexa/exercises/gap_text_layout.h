#pragma once

// The layout of a gap-fill text: its words and gaps placed line by line into a picture of the
// control's width, which grows as the text needs and is cut to the text at the end. It measures
// and draws through a canvas and makes its gaps through a gap maker, so it runs without a
// display (gap_text_picture.h is the canvas of the real control).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/exception.h"
#include "vexa/exercises/gap_markup.h"

namespace vx {

// The comment of a gap without one while spelling by default: its best answer is spelled.
inline constexpr std::string_view kSpellComment = "!spell";

inline constexpr std::string_view kGapTextTooLargeText =
    "The gap-fill text is too large: its picture would pass the largest picture size";

// The picture a text needs would be larger than the largest picture the player makes.
class EVxGapTextTooLarge : public ka::Exception {
 public:
  EVxGapTextTooLarge() : ka::Exception(std::string(kGapTextTooLargeText)) {}
};

// The picture being laid out, measured and drawn in the text font on the control colour.
class TVxGapTextCanvas {
 public:
  virtual ~TVxGapTextCanvas() = default;

  virtual int TextWidth(std::string_view text) = 0;
  // The text font's height, measured on "Q".
  virtual int TextHeight() = 0;

  // Starts a new picture, filled with the control colour.
  virtual void NewPicture(int width, int height) = 0;
  virtual int PictureHeight() const = 0;
  // Below the old height the picture is filled with the control colour.
  virtual void SetPictureHeight(int height) = 0;

  // The word with its top-left corner at (x, y), its cell filled with the control colour.
  virtual void DrawWord(int x, int y, std::string_view word) = 0;
  // Fills the rectangle, right and bottom edges excluded, in black.
  virtual void FillBlack(int left, int top, int right, int bottom) = 0;
};

// A gap tag as the layout hands it on.
struct TVxGapTag {
  TVxMarkupToken::Kind kind = TVxMarkupToken::Kind::WriteGap;  // WriteGap or MultiGap
  std::string_view items;
  std::string_view initialText;  // typed-answer gaps only
};

// Where the layout makes the gaps it meets.
class TVxGapMaker {
 public:
  virtual ~TVxGapMaker() = default;
  // Makes the gap of a tag in the normal colours and returns its width.
  virtual int MakeGap(const TVxGapTag& tag) = 0;
  // Places the gap made last at (x, y) of the picture and gives it its comment.
  virtual void PlaceGap(int x, int y, std::string_view comment) = 0;
};

struct TVxGapLayoutSettings {
  int clientWidth = 0;
  int clientHeight = 0;
  int scrollBarWidth = 0;
  double lineSpacing = 100;  // line pitch in percent of the text height
  bool spellByDefault = false;
};

// The margin around the text, in pixels.
inline constexpr int kGapTextMargin = 8;
// What a line holding a gap tag adds to the line pitch, so that the gap controls, taller than
// the text, do not touch the next line's.
inline constexpr int kGapLineExtra = 2;

// Lays out the lines, one paragraph each, on a new picture of the canvas, and makes their gaps.
// The picture is as wide as the client less a vertical scroll bar (at least 1 pixel) and at
// least as high as the client. EVxGapTextTooLarge, before the picture passes the largest
// picture size; the gaps made by then stay made.
void LayoutGapText(const std::vector<std::string>& lines, const TVxGapLayoutSettings& settings,
                   TVxGapTextCanvas& canvas, TVxGapMaker& gaps);

// The line pitch: the line spacing's share of the text height, rounded half to even.
int64_t GapTextLinePitch(double lineSpacing, int textHeight);

}  // namespace vx
