#include "platform/print/printer.h"

#include <utility>

#include "platform/print/qt_printer.h"

namespace plat {
namespace {

SystemPrinter gSystemPrinter;
Printer* gInstalled = nullptr;

}  // namespace

std::string CannotStartPrintingText(std::string_view where) {
  return "Printing could not start on \"" + std::string(where) + "\"";
}

Printer& CurrentPrinter() { return gInstalled ? *gInstalled : gSystemPrinter; }

Printer* InstallPrinter(Printer* printer) { return std::exchange(gInstalled, printer); }

}  // namespace plat
