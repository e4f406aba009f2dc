#pragma once

// The crossword view: shows a crossword's grid and lets the learner fill it from the keyboard
// and the mouse. It keeps a cursor cell and the current word through it (the run of letter
// cells along the row or the column), highlights both, types letters into the open cells,
// moves the cursor by the arrow, Home, End, Page and Enter keys, blinks a caret on the cursor
// cell and reports every change of the current word.
//
// Cursor rules: a move to a cell outside the current word starts a horizontal word; a cell that
// is a word of one letter along the row takes the column's word instead (and the other way
// round); moving to the cursor cell again with the toggle (Enter, or a click on the focused
// view) switches between the two words that cross there.
//
// The handlers may replace the data but must not delete the view: the scene's control
// (crossword_control.h) defers that until the view's events have returned.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cr/crossword_data.h"
#include "cr/custom_crossword_view.h"
#include "platform/graphics/color.h"
#include "platform/gui/timer.h"

namespace cr {

// Colours of the cells (besides the black-cell and grid-line colours, which are settable).
inline constexpr plat::Color kCellColor = plat::kWhite;
inline constexpr plat::Color kBlackCellTextColor = plat::kWhite;
inline constexpr plat::Color kGivenTextColor = plat::kBlack;
inline constexpr plat::Color kOpenTextColor = 0xFF0000;
inline constexpr plat::Color kCursorColor = 0x0000B0;
inline constexpr plat::Color kFocusedCursorColor = 0x0000FF;
inline constexpr plat::Color kWordColor = 0x60D0D0;
inline constexpr plat::Color kFocusedWordColor = 0x00FFFF;
inline constexpr plat::Color kEmphasizedColor = 0xD8D8D8;
inline constexpr plat::Color kCaretColor = plat::kBlack;

inline constexpr std::string_view kCellFontName = "Arial";
inline constexpr int kLetterFontSize = 12;
inline constexpr int kLabelFontSize = 10;
inline constexpr int kCaretBlinkMs = 500;

// The largest control, in pixels each way, that shows a crossword; CheckFits refuses more.
inline constexpr int64_t kMaxViewPixels = 8192;

// The text of CheckFits's error for a view of width x height pixels.
std::string CrosswordTooLargeText(int64_t width, int64_t height);

// "_" and a blank count as the same letter; other letters only as themselves.
bool SameCrossLetter(char a, char b);

class TCrCrosswordView : public TCrCustomCrosswordView {
 public:
  using TNotify = std::function<void(TCrCrosswordView& sender)>;

  // With the default crossword, the fonts 12 and 10 points bold and a running caret.
  explicit TCrCrosswordView(QWidget* parent = nullptr);
  ~TCrCrosswordView() override;

  // Raises ka::Exception with CrosswordTooLargeText when the data's grid would make the view
  // wider or higher than kMaxViewPixels; SetData takes only data that passes.
  void CheckFits(const TCrCrosswordData& data) const;

  // Takes the data (the default crossword for none) and frees the old, sizes the view to its
  // grid and puts the cursor on the first open cell without taking the focus; a grid without
  // open cells has no cursor. Everything is in place before the handlers run.
  void SetData(std::unique_ptr<TCrCrosswordData> data);
  const TCrCrosswordData& Data() const { return *data_; }

  // Moves the cursor to a letter cell (nothing for another cell or outside the grid) by the
  // cursor rules; toggle is a click on the cursor cell or the Enter key. Takes the focus unless
  // SetData is moving it, then fires OnWordChanged when the word changed and OnCursorMoved.
  void MoveCrosswordCursor(int x, int y, bool toggle);

  // (-1, -1) without a cursor.
  ka::TPoint Cursor() const { return cursor_; }
  bool Horizontal() const { return horizontal_; }
  // Empty exactly when there is no cursor.
  const ka::TRect& WordRect() const { return wordRect_; }
  bool CaretVisible() const { return caretVisible_; }

  // The right letters of the current word, left to right or top to bottom; empty without one.
  std::string CurrentWord() const;
  // The cue of the current word.
  std::string CurrentCue() const;
  bool IsSolved() const { return data_->Grid().IsSolved(); }

  void SetColors(plat::Color blackCellColor, plat::Color gridLineColor);
  // The sizes in points are taken at 96 pixels per inch of the screen (UnscaleDpi).
  void SetFonts(int letterSize, bool letterBold, int labelSize, bool labelBold);

  TNotify OnCursorMoved;
  TNotify OnWordChanged;

 protected:
  void DrawCell(int x, int y, plat::Canvas& canvas) override;

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool HasCursor() const { return cursor_.X >= 0; }
  void MoveTo(std::optional<ka::TPoint> cell);
  void StayOnCursor() { MoveCrosswordCursor(cursor_.X, cursor_.Y, false); }
  // A key-down by its virtual-key code; false for a key the view has no use for.
  bool KeyDown(int32_t key);
  void TypeLetter(char letter);
  void AdvanceAfterLetter();
  void CaretTick();
  void RedrawCursorCell();
  std::string CellText(const TCrCell& cell) const;
  plat::Font CellFont(const TCrCell& cell, plat::Color color) const;
  void DrawEmphasisFrame(int x, int y, const ka::TRect& cell, plat::Canvas& canvas);
  const plat::Bitmap& DitherBitmap();

  std::unique_ptr<TCrCrosswordData> data_;
  ka::TPoint cursor_{-1, -1};
  bool horizontal_ = true;
  ka::TRect wordRect_{};
  bool caretVisible_ = true;
  bool focusSuppressed_ = false;
  int letterSize_ = kLetterFontSize;
  bool letterBold_ = true;
  int labelSize_ = kLabelFontSize;
  bool labelBold_ = true;
  plat::Color blackCellColor_ = plat::kBlack;
  plat::Color gridLineColor_ = plat::kBlack;
  // Made on first use for the cell size and colours of that time.
  std::optional<plat::Bitmap> dither_;
  std::unique_ptr<plat::Timer> caretTimer_;
};

}  // namespace cr
