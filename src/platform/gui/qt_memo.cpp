#include "platform/gui/qt_memo.h"

#include <QFrame>
#include <QString>

#include "platform/graphics/qt_font.h"
#include "platform/gui/qt_control_colors.h"
#include "platform/gui/qt_control_focus.h"
#include "platform/print/printer.h"
#include "platform/text/qt_text.h"

namespace plat {

QtMemo::QtMemo(QWidget& parent) : edit_(new QTextEdit(&parent)) {
  edit_->setAcceptRichText(false);
  edit_->setFrameShape(QFrame::NoFrame);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Lines run on to the right as typed; the horizontal scroll bar reaches them.
  edit_->setLineWrapMode(QTextEdit::NoWrap);
  edit_->setFont(ToQFont({std::string(kMemoFontName), kMemoFontSize, 0, kBlack}));
  SetControlColor(*edit_, {QPalette::Text}, kBlack);
  SetBackgroundColor(kWhite);
  edit_->setGeometry(0, 0, kMemoSize, kMemoSize);
  edit_->show();
}

QtMemo::~QtMemo() {
  if (!edit_) return;
  edit_->hide();
  edit_->deleteLater();
}

void QtMemo::SetBounds(int left, int top, int width, int height) {
  edit_->setGeometry(left, top, width, height);
}

bool QtMemo::Visible() const { return edit_->isVisible(); }

void QtMemo::SetVisible(bool visible) { edit_->setVisible(visible); }

void QtMemo::SetEnabled(bool enabled) { edit_->setEnabled(enabled); }

void QtMemo::SetReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void QtMemo::SetBackgroundColor(Color color) { SetControlColor(*edit_, {QPalette::Base}, color); }

std::string QtMemo::Text() const {
  return FromQString(edit_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

void QtMemo::SetText(std::string_view text) {
  QString lines = ToQString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  if (lines.endsWith(QLatin1Char('\n'))) lines.chop(1);
  edit_->setPlainText(lines);
}

void QtMemo::Print(std::string_view title) {
  CurrentPrinter().PrintDocument(*edit_->document(), title, 1, kToLastPage);
}

void QtMemo::Focus() { FocusControl(*edit_); }

std::unique_ptr<Memo> NewMemo(QWidget& parent) { return std::make_unique<QtMemo>(parent); }

}  // namespace plat
