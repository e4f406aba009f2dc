#include "vexa/view/trace_form.h"

#include <QHideEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "platform/clock/local_time.h"
#include "platform/text/qt_text.h"

namespace vx {
namespace {

const QColor kBackground(224, 224, 224);  // the colour 14737632
constexpr int kFontPointSize = 8;

std::string TimeStamp(const plat::LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "(%02d:%02d:%02d.%03d)  ", t.hour, t.minute, t.second,
                t.millisecond);
  return text;
}

}  // namespace

TTraceForm::TTraceForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      edit_(new QPlainTextEdit(this)) {
  setWindowTitle(plat::ToQString(kTraceWindowCaption));
  edit_->setReadOnly(true);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edit_->setFont(QFont("Arial", kFontPointSize));
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, kBackground);
  palette.setColor(QPalette::Text, Qt::black);
  edit_->setPalette(palette);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
}

void TTraceForm::Append(std::string_view text) {
  edit_->appendPlainText(plat::ToQString(TimeStamp(plat::LocalNow()) + std::string(text)));
}

void TTraceForm::Add(std::string_view text) {
  Append(text);
  if (++lineCount_ >= kTraceMaxLines) {
    Clear();
    Append(kTraceClearedText);
  }
  edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
}

void TTraceForm::Clear() {
  edit_->clear();
  lineCount_ = 0;
}

void TTraceForm::hideEvent(QHideEvent* event) {
  // Minimising hides the window spontaneously; only a real hide discards the lines.
  if (!event->spontaneous()) Clear();
  QWidget::hideEvent(event);
}

}  // namespace vx
