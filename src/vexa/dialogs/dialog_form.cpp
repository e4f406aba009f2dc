#include "vexa/dialogs/dialog_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cstdlib>
#include <functional>
#include <limits>

#include "ka/debug.h"
#include "ka/debug_drawing.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/qt_color.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/core/debug_log.h"
#include "vexa/html/html_viewer.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

// Shows the bitmap 1:1 from its top-left corner, without resizing itself, and reports the
// release of any mouse button over it.
class DialogPicture final : public QWidget {
 public:
  DialogPicture(QWidget& parent, const plat::Bitmap& bitmap, std::function<void(int, int)> onClick)
      : QWidget(&parent), bitmap_(bitmap), onClick_(std::move(onClick)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (bitmap_.Empty()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, bitmap_.Image());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) onClick_(at.x(), at.y());
  }

 private:
  const plat::Bitmap& bitmap_;
  std::function<void(int, int)> onClick_;
};

ka::TRect ScreenOf(const ka::TRect& area) {
  const QPoint centre((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
  const QScreen* screen = QGuiApplication::screenAt(centre);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // The whole screen, panels included, as the window is placed on the screen itself.
  const QRect geometry = screen->geometry();
  return {geometry.left(), geometry.top(), geometry.left() + geometry.width(),
          geometry.top() + geometry.height()};
}

// |delay| without overflow for the most negative delay.
int TimerInterval(int32_t delay) {
  const int64_t magnitude = std::llabs(int64_t{delay});
  return static_cast<int>(std::min<int64_t>(magnitude, std::numeric_limits<int>::max()));
}

}  // namespace

TVxDialogForm::TVxDialogForm(const TVxDialog& dialog, TVxResManager& resources)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      hotSpots_(dialog.hotSpots),
      clicksIgnored_(dialog.autoCloseDelayMs < 0) {
  for (const std::string& group : hotSpots_.SkippedGroups()) {
    TryWriteDebugLog(SkippedHotSpotText(group));
  }
  setModal(true);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, plat::ToQColor(dialog.windowBgColor));
  setPalette(palette);

  LoadPicture(dialog, resources);
  const int width = dialog.windowWidth != 0 ? dialog.windowWidth : bitmap_.Width();
  const int height = dialog.windowHeight != 0 ? dialog.windowHeight : bitmap_.Height();
  const ka::TPoint at = DialogPosition(dialog.area, width, height, dialog.windowHorzAdjust,
                                       dialog.windowVertAdjust, ScreenOf(dialog.area));
  picture_ = new DialogPicture(*this, bitmap_, [this](int x, int y) { PictureClicked(x, y); });
  picture_->setGeometry(0, 0, width, height);
  setGeometry(at.X, at.Y, width, height);

  if (!dialog.text.empty()) CreateTextBox(dialog, resources);

  if (dialog.autoCloseDelayMs != 0) {
    timer_ = plat::NewTimer([this] { CloseWith({}); });
    timer_->SetInterval(TimerInterval(dialog.autoCloseDelayMs));
    timer_->SetEnabled(true);
  }
}

TVxDialogForm::~TVxDialogForm() = default;

void TVxDialogForm::LoadPicture(const TVxDialog& dialog, TVxResManager& resources) {
  if (dialog.imageResName.empty()) return;
  plat::BitmapPicture picture(bitmap_);
  resources.LoadImageResource(picture, dialog.imageResName);
  if (!ka::IsDebugOverlayOn()) return;
  plat::Canvas canvas(bitmap_);
  for (const TVxHotSpot& spot : hotSpots_.Spots()) {
    ka::DrawDebugRect(canvas,
                      {spot.left, spot.top, spot.left + spot.width, spot.top + spot.height});
  }
}

// Every default is set before the page loads, so that the page is laid out with them. The font
// name is the default font's for pages and the preformatted font's for plain text; the error
// page keeps the view's fonts.
void TVxDialogForm::CreateTextBox(const TVxDialog& dialog, TVxResManager& resources) {
  textBox_ = std::make_unique<TVxHTMLViewer>(*this, resources);
  plat::HtmlView& view = textBox_->View();
  const ka::TRect bounds = TextBoxBounds(dialog.textBox);
  view.SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  view.SetDefaultBackground(dialog.textBoxColor);
  view.SetDefaultFont({}, dialog.textFontSize);
  view.SetDefaultTextColor(dialog.textFontColor);
  const TVxTextSource source = ReadTextSource(dialog.text);
  switch (source.kind) {
    case TVxTextSourceKind::File:
      view.SetDefaultFont(dialog.textFontName, 0);
      textBox_->LoadFromResource(source.content);
      break;
    case TVxTextSourceKind::Html:
      view.SetDefaultFont(dialog.textFontName, 0);
      view.LoadHtml(source.content);
      break;
    case TVxTextSourceKind::Text:
      view.SetPreformattedFont(dialog.textFontName);
      view.LoadPlainText(source.content);
      break;
    case TVxTextSourceKind::Invalid:
      view.SetDefaultBackground(kTextPrefixErrorBackground);
      view.SetDefaultTextColor(kTextPrefixErrorTextColor);
      view.LoadHtml(kTextPrefixErrorPage);
  }
}

void TVxDialogForm::PictureClicked(int x, int y) {
  if (clicksIgnored_) return;
  if (hotSpots_.Empty()) {
    CloseWith({});
    return;
  }
  const TVxHotSpot* spot = hotSpots_.SpotAt(x, y);
  if (spot != nullptr && !spot->name.empty()) CloseWith(spot->name);
}

void TVxDialogForm::CloseWith(std::string result) {
  if (timer_) timer_->SetEnabled(false);
  result_ = std::move(result);
  closeAllowed_ = true;
  done(QDialog::Accepted);
}

void TVxDialogForm::reject() {
  if (closeAllowed_) QDialog::reject();
}

void TVxDialogForm::closeEvent(QCloseEvent* event) {
  if (!closeAllowed_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

std::string TVxFormImageDialogs::Execute(const TVxDialog& dialog) {
  TVxDialogForm form(dialog, ResManager());
  form.exec();
  return form.Result();
}

}  // namespace vx
