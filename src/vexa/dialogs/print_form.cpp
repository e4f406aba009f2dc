#include "vexa/dialogs/print_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/graphics/qt_font.h"
#include "platform/text/qt_text.h"

namespace vx {

TVxPrintForm::TVxPrintForm(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel(plat::ToQString(kPrintingText), this)) {
  setFont(plat::ToQFont(plat::Font{"MS Sans Serif", 8}));
  setFixedSize(kPrintFormWidth, kPrintFormHeight);
  label_->setTextFormat(Qt::PlainText);
  label_->adjustSize();
  label_->move((width() - label_->width()) / 2, (height() - label_->height()) / 2);
  QRect frame = frameGeometry();
  frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
  move(frame.topLeft());
}

}  // namespace vx
