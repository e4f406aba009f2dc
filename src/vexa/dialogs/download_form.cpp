#include "vexa/dialogs/download_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/graphics/qt_font.h"
#include "platform/text/qt_text.h"
#include "vexa/dialogs/installer_text.h"

namespace vx {
namespace {

QLabel* PlainLabel(const std::string& text, int x, int y, QWidget* parent) {
  auto* label = new QLabel(plat::ToQString(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->move(x, y);
  label->adjustSize();
  return label;
}

void SetText(QLabel& label, const std::string& text) {
  label.setText(plat::ToQString(text));
  label.adjustSize();
}

}  // namespace

TVxDownloadForm::TVxDownloadForm(std::string_view caption)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(plat::ToQString(caption));
  // The font first: the labels take their sizes from it.
  setFont(plat::ToQFont(plat::Font{"MS Sans Serif", 8}));
  setFixedSize(kDownloadFormWidth, kDownloadFormHeight);
  status_ = PlainLabel(InstallerText(kTextStartingDownload), 12, 12, this);
  progress_ = new QProgressBar(this);
  progress_->setGeometry(12, 28, 356, 17);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  PlainLabel(InstallerText(kTextTimeLeftLabel), 12, 56, this);
  timeLeft_ = PlainLabel("", 128, 56, this);
  PlainLabel(InstallerText(kTextRateLabel), 12, 76, this);
  rate_ = PlainLabel("", 128, 76, this);
  cancel_ = new QPushButton(plat::ToQString(InstallerText(kTextCancelButton)), this);
  cancel_->setGeometry(143, 108, 69, 25);
  QObject::connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequested_ = true; });
  QRect frame = frameGeometry();
  frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
  move(frame.topLeft());
}

void TVxDownloadForm::Show(const TVxDownloadDisplay& display) {
  if (display.status) SetText(*status_, *display.status);
  progress_->setValue(display.percent);
  SetText(*timeLeft_, display.timeLeft);
  SetText(*rate_, display.rate);
}

void TVxDownloadForm::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace vx
