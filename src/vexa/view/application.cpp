#include "vexa/view/application.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include "platform/text/qt_text.h"
#include "vexa/view/trace_window.h"

namespace vx {
namespace {

QPointer<QWidget> gMainForm;

}  // namespace

std::string ApplicationTitle() {
  return plat::FromQString(QGuiApplication::applicationDisplayName());
}

void SetApplicationTitle(std::string_view title) {
  QGuiApplication::setApplicationDisplayName(plat::ToQString(title));
  if (gMainForm) gMainForm->setWindowTitle(plat::ToQString(title));
}

QWidget* MainForm() { return gMainForm; }

void PublishMainForm(QWidget* form) {
  gMainForm = form;
  SetTraceWindowMainForm(form);
}

}  // namespace vx
