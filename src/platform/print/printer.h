#pragma once

// Printing of documents behind one interface. Until another printer is installed, jobs go to
// the system's default printer (qt_printer.h); tests install RecordingPrinter (tests/support),
// which writes each job to a PDF file.

#include <limits>
#include <string>
#include <string_view>

#include "ka/base/exception.h"

class QTextDocument;

namespace plat {

// A job that cannot start; the message names the cause.
class EPrintError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

inline constexpr std::string_view kNoDefaultPrinterText =
    "There is no default printer currently selected";
// Printing could not start on "where" (a printer or an output file).
std::string CannotStartPrintingText(std::string_view where);

// A last page past every document's end: the job prints to the document's end.
inline constexpr int kToLastPage = std::numeric_limits<int>::max();

class Printer {
 public:
  virtual ~Printer() = default;

  // Prints the pages fromPage to toPage, counted from 1, of the document as one job titled
  // title (8-bit); pages the document does not have are left out. EPrintError when the job
  // cannot start.
  virtual void PrintDocument(const QTextDocument& document, std::string_view title, int fromPage,
                             int toPage) = 0;
};

// The printer currently installed (never null).
Printer& CurrentPrinter();

// Installs a printer for the whole process; nullptr restores the system's. The caller keeps
// ownership and must outlive its installation. Returns the printer installed before (nullptr
// for the system's), so that a temporary installation can be undone.
Printer* InstallPrinter(Printer* printer);

}  // namespace plat
