#pragma once

#include <QPrinter>

#include "platform/print/printer.h"

namespace plat {

// The margin on every side of a printed page.
inline constexpr qreal kPrintMarginMm = 20;

// Draws the pages fromPage to toPage (counted from 1, clamped to the document's pages) of the
// document on the printer with QPainter, inside the page margins, and returns how many it drew.
// The pages are laid out as on the screen (the same pixels per inch, scaled to the printer's
// resolution), so lines break as they do in the view and pixel-sized fonts keep their size.
// Pictures are asked of the document's resource loader again. EPrintError when the printer
// cannot start.
int DrawDocumentPages(const QTextDocument& document, QPrinter& printer, int fromPage, int toPage);

// The system's default printer, at its high resolution.
class SystemPrinter final : public Printer {
 public:
  void PrintDocument(const QTextDocument& document, std::string_view title, int fromPage,
                     int toPage) override;
};

}  // namespace plat
