#include "vexa/dialogs/print_html_view.h"

#include "platform/gui/message_pump.h"
#include "platform/text/qt_text.h"
#include "vexa/dialogs/print_form.h"
#include "vexa/html/html_viewer.h"

namespace vx {

void PrintHtmlView(TVxHTMLViewer& view, std::string_view caption) {
  TVxPrintForm form;
  form.setWindowTitle(plat::ToQString(caption));
  form.show();
  plat::ProcessMessages();
  view.View().Print(caption, kPrintFirstPage, kPrintLastPage);
}

}  // namespace vx
