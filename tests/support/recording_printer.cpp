#include "support/recording_printer.h"

#include <QPrinter>
#include <charconv>
#include <utility>

#include "platform/print/qt_printer.h"
#include "platform/text/qt_text.h"

namespace plat {

void RecordingPrinter::PrintDocument(const QTextDocument& document, std::string_view title, int fromPage,
                                     int toPage) {
  if (!failure_.empty()) throw EPrintError(std::exchange(failure_, std::string()));
  PrintedJob job{std::string(title), fromPage, toPage, 0,
                 directory_ + "/job-" + std::to_string(jobs_.size() + 1) + ".pdf"};
  if (onJob_) onJob_(job);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(job.pdfPath));
  printer.setDocName(ToQString(title));
  job.pages = DrawDocumentPages(document, printer, fromPage, toPage);
  jobs_.push_back(std::move(job));
}

// Qt's PDF writer declares its page tree as "/Type /Pages" followed by the kids and "/Count N".
int PdfPageCount(std::string_view pdf) {
  const size_t pages = pdf.find("/Type /Pages");
  if (pages == std::string_view::npos) return -1;
  const size_t count = pdf.find("/Count ", pages);
  if (count == std::string_view::npos) return -1;
  const std::string_view digits = pdf.substr(count + 7);
  int value = -1;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace plat
