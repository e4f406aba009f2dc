#include "platform/print/qt_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "platform/graphics/screen.h"
#include "platform/text/qt_text.h"

namespace plat {

int DrawDocumentPages(const QTextDocument& document, QPrinter& printer, int fromPage, int toPage) {
  printer.setPageMargins(QMarginsF(kPrintMarginMm, kPrintMarginMm, kPrintMarginMm, kPrintMarginMm),
                         QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw EPrintError(CannotStartPrintingText(FromQString(where)));
  }
  // A copy whose parent is the document: its pictures then come from the same loader, and the
  // view's own layout stays as it is.
  const std::unique_ptr<QTextDocument> pages(document.clone(const_cast<QTextDocument*>(&document)));
  const qreal screenDpi = ScreenDpi();
  const QRectF paintInches = printer.pageLayout().paintRect(QPageLayout::Inch);
  const QSizeF pageSize(paintInches.width() * screenDpi, paintInches.height() * screenDpi);
  pages->setPageSize(pageSize);
  const qreal scale = printer.resolution() / screenDpi;
  const int first = std::max(fromPage, 1);
  const int last = std::min(toPage, pages->pageCount());
  for (int page = first; page <= last; ++page) {
    if (page > first) printer.newPage();
    const QRectF clip(0, (page - 1) * pageSize.height(), pageSize.width(), pageSize.height());
    painter.save();
    painter.scale(scale, scale);
    painter.translate(0, -clip.top());
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.end();
  return std::max(last - first + 1, 0);
}

void SystemPrinter::PrintDocument(const QTextDocument& document, std::string_view title,
                                  int fromPage, int toPage) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw EPrintError(std::string(kNoDefaultPrinterText));
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setDocName(ToQString(title));
  DrawDocumentPages(document, printer, fromPage, toPage);
}

}  // namespace plat
