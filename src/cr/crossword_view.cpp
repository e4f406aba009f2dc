#include "cr/crossword_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

#include "cr/cr_utils.h"
#include "ka/base/exception.h"
#include "ka/internal_check.h"
#include "ka/rect_utils.h"
#include "platform/graphics/screen.h"
#include "platform/gui/beep.h"
#include "platform/gui/qt_virtual_key.h"
#include "platform/text/ansi_text.h"
#include "platform/text/qt_text.h"

namespace cr {
namespace {

// The keys of the view, as Windows virtual-key codes.
constexpr int32_t kVkBack = 8;
constexpr int32_t kVkReturn = 13;
constexpr int32_t kVkPrior = 33;
constexpr int32_t kVkNext = 34;
constexpr int32_t kVkEnd = 35;
constexpr int32_t kVkHome = 36;
constexpr int32_t kVkLeft = 37;
constexpr int32_t kVkUp = 38;
constexpr int32_t kVkRight = 39;
constexpr int32_t kVkDown = 40;
constexpr int32_t kVkDelete = 46;

// Characters up to this code are control characters, which the view swallows untyped.
constexpr unsigned char kLastControlChar = 31;
// Qt gives the Delete key the DEL character as its text; no cell is to take it.
constexpr unsigned char kDeleteChar = 127;

constexpr char kDitheredLetter = '_';

// The caret bar: from (left + 3, bottom - 4) to (right - 3, bottom - 2).
constexpr int kCaretInset = 3;
constexpr int kCaretTop = 4;
constexpr int kCaretBottom = 2;

// Fires a handler through a copy, so that a handler that clears or replaces itself (the scene
// control does so when its object goes) is not destroyed while it runs.
void Fire(const TCrCrosswordView::TNotify& handler, TCrCrosswordView& sender) {
  if (!handler) return;
  const TCrCrosswordView::TNotify copy = handler;
  copy(sender);
}

// Sets a flag for the lifetime of the scope, also when a handler raises.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::string CrosswordTooLargeText(int64_t width, int64_t height) {
  return "The crossword is too large to show: " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels (at most " + std::to_string(kMaxViewPixels) + " x " +
         std::to_string(kMaxViewPixels) + ")";
}

bool SameCrossLetter(char a, char b) {
  const auto normal = [](char c) { return c == kDitheredLetter ? ' ' : c; };
  return normal(a) == normal(b);
}

TCrCrosswordView::TCrCrosswordView(QWidget* parent) : TCrCustomCrosswordView(parent) {
  SetFonts(kLetterFontSize, true, kLabelFontSize, true);
  SetData(nullptr);
  caretTimer_ = plat::NewTimer([this] { CaretTick(); });
  caretTimer_->SetInterval(kCaretBlinkMs);
  caretTimer_->SetEnabled(true);
}

TCrCrosswordView::~TCrCrosswordView() = default;

void TCrCrosswordView::CheckFits(const TCrCrosswordData& data) const {
  const TCrViewSize size = ViewSizeFor(data.Grid().Width(), data.Grid().Height());
  if (size.Width > kMaxViewPixels || size.Height > kMaxViewPixels) {
    throw ka::Exception(CrosswordTooLargeText(size.Width, size.Height));
  }
}

void TCrCrosswordView::SetData(std::unique_ptr<TCrCrosswordData> data) {
  if (!data) data = DefaultCrosswordData();
  const TCrViewSize size = ViewSizeFor(data->Grid().Width(), data->Grid().Height());
  ka::InternalCheck(size.Width <= kMaxViewPixels && size.Height <= kMaxViewPixels,
                    "crossword view too large");
  data_ = std::move(data);
  const TCrGrid& grid = data_->Grid();
  SetGeometry(grid.Width(), grid.Height(), CellWidth(), CellHeight(), LineWidth());
  cursor_ = {-1, -1};
  horizontal_ = true;
  wordRect_ = {};
  const std::optional<ka::TPoint> first = grid.FindCell(GridRect(), 0, 0, true, true, {ckOpen});
  if (!first) return;
  FlagScope suppressed(focusSuppressed_);
  MoveCrosswordCursor(first->X, first->Y, false);
}

void TCrCrosswordView::MoveCrosswordCursor(int x, int y, bool toggle) {
  const TCrGrid& grid = data_->Grid();
  const std::optional<TCrCell> cell = grid.TryGetCell(x, y);
  if (!cell || cell->Kind == ckBlack) return;
  const ka::TRect old = wordRect_;
  if (cursor_ == ka::TPoint{x, y}) {
    if (toggle && hasFocus()) horizontal_ = !horizontal_;
  } else if (!ka::PtInRect(old, {x, y})) {
    horizontal_ = true;
  }
  if (RectArea(grid.WordExtent(x, y, horizontal_)) <= 1) horizontal_ = !horizontal_;
  cursor_ = {x, y};
  caretVisible_ = true;
  wordRect_ = grid.WordExtent(x, y, horizontal_);
  if (!focusSuppressed_) setFocus(Qt::OtherFocusReason);
  RedrawCells(old);
  RedrawCells(wordRect_);
  if (wordRect_ != old) Fire(OnWordChanged, *this);
  Fire(OnCursorMoved, *this);
}

void TCrCrosswordView::MoveTo(std::optional<ka::TPoint> cell) {
  if (cell) MoveCrosswordCursor(cell->X, cell->Y, false);
}

std::string TCrCrosswordView::CurrentWord() const {
  std::string word;
  for (int y = wordRect_.Top; y < wordRect_.Bottom; ++y) {
    for (int x = wordRect_.Left; x < wordRect_.Right; ++x)
      word += data_->Grid().GetCell(x, y).Solution;
  }
  return word;
}

std::string TCrCrosswordView::CurrentCue() const { return data_->Cue(CurrentWord()); }

void TCrCrosswordView::SetColors(plat::Color blackCellColor, plat::Color gridLineColor) {
  blackCellColor_ = blackCellColor;
  gridLineColor_ = gridLineColor;
  dither_.reset();
  RepaintAll();
}

void TCrCrosswordView::SetFonts(int letterSize, bool letterBold, int labelSize, bool labelBold) {
  letterSize_ = ka::UnscaleDpi(letterSize, plat::ScreenDpi());
  letterBold_ = letterBold;
  labelSize_ = ka::UnscaleDpi(labelSize, plat::ScreenDpi());
  labelBold_ = labelBold;
  RepaintAll();
}

void TCrCrosswordView::keyPressEvent(QKeyEvent* event) {
  // A key arrives once, with its code and the characters it types: the code is handled as the
  // key-down, then every character as a key press.
  bool used = KeyDown(plat::VirtualKeyOf(*event));
  for (char c : plat::FromQString(event->text())) {
    used = true;
    const auto code = static_cast<unsigned char>(c);
    if (code > kLastControlChar && code != kDeleteChar) TypeLetter(c);
  }
  if (used) {
    event->accept();
  } else {
    TCrCustomCrosswordView::keyPressEvent(event);
  }
}

bool TCrCrosswordView::KeyDown(int32_t key) {
  const TCrGrid& grid = data_->Grid();
  const auto column = [&] { return ka::TRect{cursor_.X, 0, cursor_.X + 1, grid.Height()}; };
  const auto rowWord = [&] { return grid.WordExtent(cursor_.X, cursor_.Y, true); };
  switch (key) {
    case kVkBack:
    case kVkLeft:
      if (HasCursor())
        MoveTo(grid.FindCell(GridRect(), cursor_.X, cursor_.Y, false, false, kLetterCells));
      return true;
    case kVkRight:
      if (!HasCursor()) return true;
      if (const auto next =
              grid.FindCell(GridRect(), cursor_.X, cursor_.Y, false, true, kLetterCells)) {
        MoveTo(next);
      } else {
        StayOnCursor();
      }
      return true;
    case kVkUp:
      if (HasCursor())
        MoveTo(grid.FindCell(column(), cursor_.X, cursor_.Y, false, false, kLetterCells));
      return true;
    case kVkDown:
      if (!HasCursor()) return true;
      if (const auto next =
              grid.FindCell(column(), cursor_.X, cursor_.Y, false, true, kLetterCells)) {
        horizontal_ = false;
        MoveTo(next);
      } else {
        StayOnCursor();
      }
      return true;
    case kVkHome:
      if (HasCursor()) MoveCrosswordCursor(rowWord().Left, cursor_.Y, false);
      return true;
    case kVkEnd:
      if (HasCursor()) MoveCrosswordCursor(rowWord().Right - 1, cursor_.Y, false);
      return true;
    case kVkPrior:
      KeyDown(kVkHome);
      KeyDown(kVkLeft);
      KeyDown(kVkHome);
      return true;
    case kVkNext:
      KeyDown(kVkEnd);
      KeyDown(kVkRight);
      return true;
    case kVkReturn:
      if (HasCursor()) MoveCrosswordCursor(cursor_.X, cursor_.Y, true);
      return true;
    case kVkDelete: TypeLetter(' '); return true;
    default: return false;
  }
}

void TCrCrosswordView::TypeLetter(char letter) {
  if (!HasCursor()) return;
  const char typed = plat::AnsiToUpper(letter);
  TCrGrid& grid = data_->Grid();
  TCrCell cell = grid.GetCell(cursor_.X, cursor_.Y);
  if (cell.Kind != ckOpen && !SameCrossLetter(cell.Current, typed)) {
    plat::ExclamationBeep();
    return;
  }
  // A given cell keeps its own letter: a blank typed on its "_" is taken but changes nothing.
  if (cell.Kind == ckOpen && cell.Current != typed) {
    cell.Current = typed;
    grid.SetCell(cursor_.X, cursor_.Y, cell);
  }
  AdvanceAfterLetter();
}

void TCrCrosswordView::AdvanceAfterLetter() {
  const TCrGrid& grid = data_->Grid();
  const auto isLetterCell = [&](int x, int y) {
    const std::optional<TCrCell> cell = grid.TryGetCell(x, y);
    return cell && cell->Kind != ckBlack;
  };
  if (horizontal_ && isLetterCell(cursor_.X + 1, cursor_.Y)) {
    KeyDown(kVkRight);
  } else if (!horizontal_ && isLetterCell(cursor_.X, cursor_.Y + 1)) {
    KeyDown(kVkDown);
  } else {
    StayOnCursor();
  }
}

void TCrCrosswordView::mousePressEvent(QMouseEvent* event) {
  const ka::TPoint cell = CellAt(event->position().toPoint().x(), event->position().toPoint().y());
  MoveCrosswordCursor(cell.X, cell.Y, hasFocus());
}

void TCrCrosswordView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TCrCrosswordView::focusInEvent(QFocusEvent* event) {
  TCrCustomCrosswordView::focusInEvent(event);
  caretVisible_ = true;
  RedrawCells(wordRect_);
}

void TCrCrosswordView::focusOutEvent(QFocusEvent* event) {
  TCrCustomCrosswordView::focusOutEvent(event);
  RedrawCells(wordRect_);
}

void TCrCrosswordView::CaretTick() {
  caretVisible_ = !caretVisible_;
  if (HasCursor()) RedrawCursorCell();
}

void TCrCrosswordView::RedrawCursorCell() {
  RedrawCells({cursor_.X, cursor_.Y, cursor_.X + 1, cursor_.Y + 1});
}

std::string TCrCrosswordView::CellText(const TCrCell& cell) const {
  if (IsLabelCell(cell)) return std::string(cell.Label.Text());
  return std::string(1, cell.Current);
}

plat::Font TCrCrosswordView::CellFont(const TCrCell& cell, plat::Color color) const {
  const bool label = IsLabelCell(cell);
  const bool bold = label ? labelBold_ : letterBold_;
  return plat::Font{std::string(kCellFontName), label ? labelSize_ : letterSize_,
                    bold ? plat::kFontBold : plat::FontStyles{0}, color};
}

void TCrCrosswordView::DrawCell(int x, int y, plat::Canvas& canvas) {
  const TCrCell cell = data_->Grid().GetCell(x, y);
  const ka::TRect grown = CellRect(x, y, true);
  const ka::TRect rect = CellRect(x, y, false);
  canvas.brush = {gridLineColor_, plat::BrushStyle::Solid};
  canvas.FillRect(grown.Left, grown.Top, grown.Right, grown.Bottom);

  plat::Color background = kCellColor;
  plat::Color text = cell.Kind == ckOpen ? kOpenTextColor : kGivenTextColor;
  if (cell.Kind == ckBlack) {
    background = blackCellColor_;
    text = kBlackCellTextColor;
  }
  const bool focused = hasFocus();
  const bool isCursor = cursor_ == ka::TPoint{x, y};
  const bool isCaretCell = isCursor && focused;
  if (isCursor) {
    background = focused ? kFocusedCursorColor : kCursorColor;
  } else if (ka::PtInRect(wordRect_, {x, y})) {
    background = focused ? kFocusedWordColor : kWordColor;
  } else if (cell.Emphasized) {
    background = kEmphasizedColor;
  }
  canvas.brush.color = background;
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);

  if (cell.Current != ' ') {
    if (cell.Current != kDitheredLetter) {
      const std::string shown = CellText(cell);
      canvas.font = CellFont(cell, text);
      canvas.brush.style = plat::BrushStyle::Clear;
      const int left = rect.Left + (CellWidth() - canvas.TextWidth(shown)) / 2;
      const int top = rect.Top + (CellHeight() - canvas.TextHeight(shown)) / 2;
      canvas.TextOutClipped(ka::ToCanvasRect(rect), left, top, shown);
    } else if (!isCaretCell) {
      canvas.DrawTransparent(rect.Left, rect.Top, DitherBitmap(), plat::kWhite);
    }
  }
  if (cell.Emphasized) DrawEmphasisFrame(x, y, rect, canvas);
  if (!isCaretCell) return;
  if (cell.Kind != ckOpen) {
    canvas.DrawTransparent(rect.Left, rect.Top, DitherBitmap(), plat::kWhite);
  } else if (caretVisible_) {
    canvas.brush = {kCaretColor, plat::BrushStyle::Solid};
    canvas.FillRect(rect.Left + kCaretInset, rect.Bottom - kCaretTop, rect.Right - kCaretInset,
                    rect.Bottom - kCaretBottom);
  }
}

void TCrCrosswordView::DrawEmphasisFrame(int x, int y, const ka::TRect& cell,
                                         plat::Canvas& canvas) {
  const auto emphasized = [this](int cx, int cy) {
    const std::optional<TCrCell> neighbour = data_->Grid().TryGetCell(cx, cy);
    return neighbour && neighbour->Emphasized;
  };
  const int l = cell.Left, t = cell.Top, r = cell.Right, b = cell.Bottom;
  canvas.pen = {gridLineColor_, plat::PenStyle::Solid};
  // Towards an emphasized neighbour two short ticks join the two frames; elsewhere the side is
  // drawn. Each line leaves out its end point.
  if (emphasized(x, y - 1)) {
    canvas.Line(l + 1, t, l + 1, t + 2);
    canvas.Line(r - 2, t, r - 2, t + 2);
  } else {
    canvas.Line(l + 1, t + 1, r - 1, t + 1);
  }
  if (emphasized(x + 1, y)) {
    canvas.Line(r - 2, t + 1, r, t + 1);
    canvas.Line(r - 2, b - 2, r, b - 2);
  } else {
    canvas.Line(r - 2, t + 1, r - 2, b - 1);
  }
  if (emphasized(x, y + 1)) {
    canvas.Line(l + 1, b - 2, l + 1, b);
    canvas.Line(r - 2, b - 2, r - 2, b);
  } else {
    canvas.Line(l + 1, b - 2, r - 1, b - 2);
  }
  if (emphasized(x - 1, y)) {
    canvas.Line(l, t + 1, l + 2, t + 1);
    canvas.Line(l, b - 2, l + 2, b - 2);
  } else {
    canvas.Line(l + 1, t + 1, l + 1, b - 1);
  }
}

const plat::Bitmap& TCrCrosswordView::DitherBitmap() {
  if (!dither_ || dither_->Width() != CellWidth() || dither_->Height() != CellHeight()) {
    dither_.emplace(CellWidth(), CellHeight());
    for (int j = 0; j < CellHeight(); ++j) {
      for (int i = (j % 2 == 0) ? 0 : 1; i < CellWidth(); i += 2)
        dither_->SetPixel(i, j, blackCellColor_);
    }
  }
  return *dither_;
}

}  // namespace cr
