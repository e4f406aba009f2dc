#include "vexa/exercises/dictor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <exception>

#include "ka/base/text_lines.h"
#include "ka/text_utils.h"
#include "platform/dialogs/dialogs.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_control_colors.h"
#include "platform/gui/qt_control_focus.h"
#include "platform/picture/bitmap_picture.h"
#include "platform/text/qt_text.h"

namespace vx {
namespace {

constexpr plat::Color kPanelColor = 0xF1E2E1;
constexpr int kPanelBorder = 8;
constexpr int kHeaderHeight = 62;
constexpr int kInstructionsHeight = 80;
constexpr int kButtonRowHeight = 33;
constexpr QRect kDoneArea(560, 0, 80, 60);
constexpr QRect kListenBounds(8, 0, 73, 25);
constexpr QRect kToBeginningBounds(89, 0, 105, 25);
constexpr QRect kShowTextBounds(542, 0, 90, 25);
// The player stands outside the view: only its audio is wanted.
constexpr QRect kPlayerBounds(0, -1000, 100, 30);
const plat::Font kControlFont{"MS Sans Serif", 8};
const plat::Font kTextFont{"Times New Roman", 12};
// Where Setup puts the caret: past the end of any ordinary text.
constexpr int kCaretAfterInitialText = 32000;

QWidget* NewPanel(QWidget& parent, const QRect& bounds, plat::Color color) {
  auto* panel = new QWidget(&parent);
  panel->setAutoFillBackground(true);
  plat::SetControlColor(*panel, {QPalette::Window}, color);
  panel->setGeometry(bounds);
  return panel;
}

QRect InsideBorder(const QWidget& panel) {
  return panel.rect().adjusted(kPanelBorder, kPanelBorder, -kPanelBorder, -kPanelBorder);
}

QPlainTextEdit* NewMemo(QWidget& panel) {
  auto* memo = new QPlainTextEdit(&panel);
  memo->setFont(plat::ToQFont(kTextFont));
  plat::SetControlColor(*memo, {QPalette::Text}, plat::kBlack);
  memo->setGeometry(InsideBorder(panel));
  return memo;
}

QPushButton* NewButton(QWidget& panel, std::string_view caption, const QRect& bounds) {
  auto* button = new QPushButton(plat::ToQString(caption), &panel);
  button->setGeometry(bounds);
  return button;
}

void SetCaption(QPushButton& button, std::string_view caption) {
  button.setText(plat::ToQString(caption));
}

// The lines as a memo counts them: a final line end starts no further line.
std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
  return ka::SplitTextLines(plat::FromQString(memo.toPlainText()));
}

void SetMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
  QString text =
      plat::ToQString(ka::JoinTextLines(lines)).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.chop(1);
  memo.setPlainText(text);
}

}  // namespace

int32_t CompactedLength(const std::vector<std::string>& lines) {
  int32_t length = 0;
  for (const std::string& line : lines)
    length += static_cast<int32_t>(ka::CompactSpaces(line).size());
  return length;
}

// A click here ends the exercise. It shows nothing: the course's header picture under it draws
// the done button.
class TVxDictor::DoneArea final : public QWidget {
 public:
  DoneArea(QWidget& parent, TVxDictor& dictor) : QWidget(&parent), dictor_(dictor) {
    setGeometry(kDoneArea);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) clicking_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !clicking_) return;
    clicking_ = false;
    // Nothing may follow: the done routine may have freed the control and this area with it.
    if (rect().contains(event->position().toPoint())) dictor_.Done();
  }

 private:
  TVxDictor& dictor_;
  bool clicking_ = false;
};

TVxDictor::TVxDictor(QWidget* parent, TVxResManager& resources, std::string mediaDirectory)
    : TVxCustomControl(parent), resources_(resources) {
  setGeometry(0, 0, kDictorWidth, kDictorHeight);
  setAutoFillBackground(true);
  plat::SetControlColor(*this, {QPalette::Window}, plat::kBlack);
  setFont(plat::ToQFont(kControlFont));
  BuildHeader();
  BuildInstructions();
  BuildButtons();
  BuildAnswer();
  auto* playerWindow = new QWidget(this);
  playerWindow->setGeometry(kPlayerBounds);
  player_ = std::make_unique<plat::MciPlayer>(*playerWindow, std::move(mediaDirectory));
  player_->OnNotify = [this](plat::MciNotifyValue) { PlayerNotify(); };
}

TVxDictor::~TVxDictor() { player_->OnNotify = nullptr; }

void TVxDictor::BuildHeader() {
  QWidget* header = NewPanel(*this, QRect(0, 0, kDictorWidth, kHeaderHeight), plat::kBlack);
  headerPicture_ = new QLabel(header);
  headerPicture_->move(0, 0);
  new DoneArea(*header, *this);
}

void TVxDictor::BuildInstructions() {
  QWidget* panel =
      NewPanel(*this, QRect(0, kHeaderHeight, kDictorWidth, kInstructionsHeight), kPanelColor);
  instructions_ = NewMemo(*panel);
  instructions_->setFrameShape(QFrame::NoFrame);
  plat::SetControlColor(*instructions_, {QPalette::Base}, kPanelColor);
  instructions_->setReadOnly(true);
}

void TVxDictor::BuildButtons() {
  QWidget* panel =
      NewPanel(*this, QRect(0, kDictorHeight - kButtonRowHeight, kDictorWidth, kButtonRowHeight),
               kPanelColor);
  listen_ = NewButton(*panel, kListenCaption, kListenBounds);
  toBeginning_ = NewButton(*panel, kToBeginningCaption, kToBeginningBounds);
  toBeginning_->setEnabled(false);
  showText_ = NewButton(*panel, kShowTextCaption, kShowTextBounds);
  connect(listen_, &QPushButton::clicked, this, [this] { Reporting([this] { ListenClick(); }); });
  connect(toBeginning_, &QPushButton::clicked, this,
          [this] { Reporting([this] { ToBeginningClick(); }); });
  connect(showText_, &QPushButton::clicked, this,
          [this] { Reporting([this] { ShowTextClick(); }); });
}

void TVxDictor::BuildAnswer() {
  const int top = kHeaderHeight + kInstructionsHeight;
  QWidget* panel = NewPanel(
      *this, QRect(0, top, kDictorWidth, kDictorHeight - kButtonRowHeight - top), kPanelColor);
  answer_ = NewMemo(*panel);
  answer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(answer_, &QPlainTextEdit::textChanged, this, [this] {
    if (trackingChanges_) typed_ = true;
  });
  compare_ = NewMemo(*panel);
  compare_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  compare_->setReadOnly(true);
  compare_->setEnabled(false);
  compare_->hide();
}

void TVxDictor::Setup(const TVxDictorNames& names) {
  if (!names.headerPicture.empty()) {
    plat::Bitmap bitmap;
    plat::BitmapPicture picture(bitmap);
    resources_.LoadImageResource(picture, names.headerPicture);
    headerPicture_->setPixmap(QPixmap::fromImage(bitmap.Image()));
    headerPicture_->resize(bitmap.Width(), bitmap.Height());
  }
  if (!names.instructions.empty())
    SetMemoLines(*instructions_, resources_.LoadStringsResource(names.instructions));
  if (!names.initialText.empty()) {
    trackingChanges_ = false;
    SetMemoLines(*answer_, resources_.LoadStringsResource(names.initialText));
    QTextCursor caret = answer_->textCursor();
    caret.setPosition(std::min(kCaretAfterInitialText, answer_->document()->characterCount() - 1));
    answer_->setTextCursor(caret);
  }
  trackingChanges_ = true;
  audioName_ = names.audio;
  if (audioName_.empty()) {
    listen_->hide();
    toBeginning_->hide();
  }
  referenceName_ = names.reference;
  if (referenceName_.empty()) showText_->hide();
  plat::FocusControl(*answer_);
}

int32_t TVxDictor::Result() {
  if (!typed_) return 0;
  const int32_t typed = CompactedLength(MemoLines(*answer_));
  return 2 * typed >= CompactedLength(ReferenceLines()) ? 2 : 1;
}

std::vector<std::string> TVxDictor::ReferenceLines() {
  if (referenceName_.empty()) return {};
  return resources_.LoadStringsResource(referenceName_);
}

void TVxDictor::ListenClick() {
  if (!player_->FileName().empty()) {
    if (player_->Mode() == plat::MciMode::Playing) {
      paused_ = true;
      player_->Stop();
      player_->SetPosition(std::max(0, player_->Position() - kPauseRewindMs));
      SetCaption(*listen_, kListenCaption);
      toBeginning_->setEnabled(true);
      return;
    }
    if (player_->Mode() != plat::MciMode::Stopped) return;
    toBeginning_->setEnabled(true);
  } else {
    toBeginning_->setEnabled(true);
    player_->SetFileName(audioName_);
    try {
      player_->Open();
    } catch (...) {
      // The next Listen tries the file again, and To Beginning has nothing to work on.
      player_->SetFileName("");
      toBeginning_->setEnabled(false);
      throw;
    }
  }
  Play();
}

void TVxDictor::Play() {
  paused_ = false;
  player_->Play();
  SetCaption(*listen_, kPauseCaption);
}

void TVxDictor::PlayerNotify() {
  if (paused_) return;
  SetCaption(*listen_, kListenCaption);
  toBeginning_->setEnabled(false);
}

void TVxDictor::ToBeginningClick() {
  if (!player_->FileName().empty()) {
    player_->Stop();
    player_->SetPosition(0);
  }
  SetCaption(*listen_, kListenCaption);
  toBeginning_->setEnabled(false);
}

void TVxDictor::ShowTextClick() {
  if (!showingText_) {
    FillCompareMemo();
    answer_->setEnabled(false);
    compare_->show();
    SetCaption(*showText_, kHideTextCaption);
    showingText_ = true;
  } else {
    compare_->hide();
    answer_->setEnabled(true);
    SetCaption(*showText_, kShowTextCaption);
    showingText_ = false;
  }
}

void TVxDictor::FillCompareMemo() {
  std::vector<std::string> lines = MemoLines(*answer_);
  if (!lines.empty() && !ka::Trim(lines.back()).empty()) lines.emplace_back();
  lines.emplace_back(kOriginalTextLine);
  for (std::string& line : ReferenceLines()) lines.push_back(std::move(line));
  SetMemoLines(*compare_, lines);
}

void TVxDictor::Done() {
  EventScope scope(*this);
  const std::function<void()> onDone = OnDone;  // the handler may replace itself
  if (onDone) onDone();
}

template <class Work>
void TVxDictor::Reporting(Work&& work) {
  if (IsDestroyed()) return;
  // A box's message loop may deliver a scene change that frees the control.
  EventScope scope(*this);
  try {
    work();
  } catch (const std::exception& error) {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Error, error.what());
  }
}

namespace {

// Frees its control as a custom control is freed: a done routine that ends the scene runs inside
// the control's own event.
class DictorHandle final : public TVxDictationControl {
 public:
  explicit DictorHandle(QWidget& parent) : dictor_(new TVxDictor(&parent)) { dictor_->show(); }
  ~DictorHandle() override {
    // Gone already when the background went first, at the program's end.
    if (!dictor_) return;
    dictor_->OnDone = nullptr;
    dictor_->Destroy();
  }

  void Setup(const TVxDictorNames& names) override { dictor_->Setup(names); }
  int32_t Result() override { return dictor_->Result(); }
  void SetOnDone(std::function<void()> onDone) override { dictor_->OnDone = std::move(onDone); }

 private:
  QPointer<TVxDictor> dictor_;
};

}  // namespace

std::unique_ptr<TVxDictationControl> NewDictor(QWidget& parent) {
  return std::make_unique<DictorHandle>(parent);
}

}  // namespace vx
