#include "vexa/exercises/gapfill.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "ka/base/text_lines.h"
#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_control_colors.h"
#include "platform/gui/system_metrics.h"
#include "vexa/exercises/gap_text_layout.h"
#include "vexa/exercises/gap_text_picture.h"
#include "vexa/exercises/multi_gap.h"
#include "vexa/exercises/write_gap.h"

namespace vx {
namespace {

constexpr std::string_view kDefaultTextFontName = "Arial";
constexpr int kDefaultTextFontSize = 10;
// The scroll box's own colour, where neither the picture nor a gap covers it.
constexpr plat::Color kScrollBoxColor = plat::kWhite;

std::vector<std::string> ReadLines(ka::Stream& stream) {
  std::string text(static_cast<size_t>(stream.Remaining()), '\0');
  stream.ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
  return ka::SplitTextLines(text);
}

}  // namespace

// What the scroll box scrolls: the picture at its origin and the gap controls over it, in
// picture coordinates.
class TVxGapfill::Sheet final : public QWidget {
 public:
  explicit Sheet(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  const plat::Bitmap& Picture() const { return picture_; }

  // As large as the picture and every gap control.
  void SetPicture(const plat::Bitmap& picture) {
    picture_ = picture;
    resize(childrenRect().united(QRect(0, 0, picture_.Width(), picture_.Height())).size());
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), plat::ToQColor(kScrollBoxColor));
    painter.drawImage(0, 0, picture_.Image());
  }

 private:
  plat::Bitmap picture_;
};

// Makes the layout's gaps on the sheet, measured on the layout's picture, and hands them to the
// gap list as they are placed.
class TVxGapfill::GapMaker final : public TVxGapMaker {
 public:
  GapMaker(TVxGapfill& gapfill, TVxGapTextPicture& picture)
      : gapfill_(gapfill), picture_(picture) {}

  int MakeGap(const TVxGapTag& tag) override {
    if (tag.kind == TVxMarkupToken::Kind::WriteGap) {
      auto gap = std::make_unique<TVxWriteGap>(tag.items, gapfill_.gapFont_, picture_.Canvas(),
                                               *gapfill_.sheet_);
      gap->SetText(tag.initialText);
      made_ = std::move(gap);
    } else {
      made_ = std::make_unique<TVxMultiGap>(tag.items, gapfill_.gapFont_, picture_.Canvas(),
                                            *gapfill_.sheet_);
    }
    made_->SetNormalColors(gapfill_.textFont_.color, gapfill_.color_);
    return made_->Width();
  }

  void PlaceGap(int x, int y, std::string_view comment) override {
    made_->SetPos(x, y);
    made_->OnEnter = [&gapfill = gapfill_](TIVxGap& gap) { gapfill.HandleGapEnter(gap); };
    made_->SetComment(std::string(comment));
    gapfill_.gaps_.Add(std::move(made_));
  }

 private:
  TVxGapfill& gapfill_;
  TVxGapTextPicture& picture_;
  std::unique_ptr<TIVxGap> made_;
};

TVxGapfill::TVxGapfill(QWidget* parent)
    : TVxCustomControl(parent),
      textFont_{std::string(kDefaultTextFontName), kDefaultTextFontSize, 0, plat::kBlack},
      gapFont_{textFont_.name, textFont_.size, plat::kFontBold, textFont_.color},
      wrongColor_(color_),
      scrollBox_(new QScrollArea(this)),
      sheet_(new Sheet(scrollBox_)) {
  // The scroll box covers the whole client area and the control paints itself: no erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
  scrollBox_->setFrameShape(QFrame::NoFrame);
  scrollBox_->setFocusPolicy(Qt::NoFocus);
  scrollBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollBox_->verticalScrollBar()->setTracking(true);
  scrollBox_->viewport()->setAutoFillBackground(true);
  plat::SetControlColor(*scrollBox_->viewport(), {QPalette::Window}, kScrollBoxColor);
  scrollBox_->setWidget(sheet_);
  resize(kGapfillInitialWidth, kGapfillInitialHeight);
  FitScrollBox();
}

TVxGapfill::~TVxGapfill() = default;

void TVxGapfill::LoadFromStream(ka::Stream& stream) {
  lines_.clear();
  gaps_.Clear();
  try {
    lines_ = ReadLines(stream);
    LayOut();
  } catch (...) {
    // Nothing of a text that failed stays: no lines, no gaps, no picture.
    gaps_.Clear();
    lines_.clear();
    ShowPicture(plat::Bitmap());
    throw;
  }
}

void TVxGapfill::Clear() {
  lines_.clear();
  gaps_.Clear();
  LayOut();
}

void TVxGapfill::LayOut() {
  // The gap controls take the gap font from the sheet, which makes them faster to create.
  sheet_->setFont(plat::ToQFont(gapFont_));
  TVxGapTextPicture picture(textFont_, color_);
  GapMaker maker(*this, picture);
  const TVxGapLayoutSettings settings{width(), height(), plat::VerticalScrollBarWidth(),
                                      lineSpacing_, spellByDefault_};
  LayoutGapText(lines_, settings, picture, maker);
  ShowPicture(picture.Render());
}

void TVxGapfill::ShowPicture(const plat::Bitmap& picture) {
  sheet_->SetPicture(picture);
  scrollBox_->verticalScrollBar()->setValue(0);
  scrollBox_->horizontalScrollBar()->setValue(0);
  update();
}

const plat::Bitmap& TVxGapfill::Picture() const { return sheet_->Picture(); }

int TVxGapfill::Check(bool markWrong) {
  int right = 0;
  for (int i = 0; i < gaps_.Count(); ++i) {
    TIVxGap& gap = gaps_.Items(i);
    if (gap.Check()) {
      ++right;
    } else if (markWrong) {
      gap.SetWrongColors(wrongFontColor_, wrongColor_);
    }
  }
  return right;
}

void TVxGapfill::ClearAnswers() {
  for (int i = 0; i < gaps_.Count(); ++i) gaps_.Items(i).Clear();
}

void TVxGapfill::ShowAnswers() {
  for (int i = 0; i < gaps_.Count(); ++i) gaps_.Items(i).ShowAnswer();
}

void TVxGapfill::ResetGapColors() {
  for (int i = 0; i < gaps_.Count(); ++i) gaps_.Items(i).SetNormalColors(textFont_.color, color_);
}

void TVxGapfill::FocusFirstGap() {
  if (gaps_.Count() > 0) FocusGap(gaps_.Items(0));
}

TIVxGap* TVxGapfill::FocusedGap() const {
  for (int i = 0; i < gaps_.Count(); ++i) {
    if (gaps_.Items(i).Focused()) return &gaps_.Items(i);
  }
  return nullptr;
}

std::string TVxGapfill::FocusedGapComment() const {
  const TIVxGap* gap = FocusedGap();
  return gap ? gap->Comment() : std::string();
}

std::string TVxGapfill::FocusedBestAnswer() const {
  const TIVxGap* gap = FocusedGap();
  return gap ? gap->BestAnswer() : std::string();
}

void TVxGapfill::SetColor(plat::Color color) {
  color_ = color;
  update();
}

void TVxGapfill::HandleGapEnter(TIVxGap& gap) {
  if (IsDestroyed()) return;
  if (enterFiresEvent_) {
    EventScope scope(*this);
    // A copy, because the handler may replace it.
    const std::function<void(TVxGapfill&)> onGapEnter = OnGapEnter;
    if (onGapEnter) onGapEnter(*this);
    return;
  }
  const int index = gaps_.IndexOf(gap);
  if (index < 0) return;
  FocusGap(gaps_.Items((index + 1) % gaps_.Count()));
}

void TVxGapfill::FocusGap(TIVxGap& gap) {
  gap.SetFocus();
  // The scroll box brings the focused control into view, as the Tab key does.
  if (QWidget* focused = window()->focusWidget(); focused && sheet_->isAncestorOf(focused)) {
    scrollBox_->ensureWidgetVisible(focused);
  }
}

void TVxGapfill::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), plat::ToQColor(color_));
}

void TVxGapfill::resizeEvent(QResizeEvent*) { FitScrollBox(); }

// A hidden control gets its resize event only when it is shown, so the constructor fits too.
void TVxGapfill::FitScrollBox() { scrollBox_->setGeometry(rect()); }

}  // namespace vx
