// Printing documents page by page: the range of pages drawn, a job that cannot start, the system
// printer when there is none, and the installed printer.

#include <QPrinter>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>

#include "platform/print/printer.h"
#include "platform/print/qt_printer.h"
#include "support/recording_printer.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

// Three pages or so of lines at the default paper size.
QString LongText() {
  QString text;
  for (int i = 0; i < 130; ++i) text += QStringLiteral("Line %1 of the document\n").arg(i);
  return text;
}

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() { document.setPlainText(LongText()); }

  std::string PdfPath(const char* name) const { return scratch / name; }

  // Draws the range into a PDF and returns the pages drawn and those the file has.
  std::pair<int, int> Print(int from, int to) {
    const std::string path = PdfPath("range.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    const int drawn = DrawDocumentPages(document, printer, from, to);
    return {drawn, PdfPageCount(vexa_test::ReadWholeFile(path))};
  }

  vexa_test::ScratchDirectory scratch;
  QTextDocument document;
};

TEST_F(PrintTest, DrawsThePagesOfTheRangeThatTheDocumentHas) {
  const auto [all, allInFile] = Print(1, 10000);
  ASSERT_GE(all, 2) << "the text should fill more than one page";
  EXPECT_EQ(allInFile, all);
  EXPECT_EQ(Print(1, kToLastPage), std::make_pair(all, all));
  EXPECT_EQ(Print(2, 2), std::make_pair(1, 1));
  EXPECT_EQ(Print(2, 10000), std::make_pair(all - 1, all - 1));
  EXPECT_EQ(Print(0, 1), std::make_pair(1, 1));
  EXPECT_EQ(Print(all + 1, 10000).first, 0);
}

TEST_F(PrintTest, AJobThatCannotStartNamesWhere) {
  const std::string path = scratch / "missing/dir/out.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  try {
    DrawDocumentPages(document, printer, 1, 10000);
    ADD_FAILURE() << "no error";
  } catch (const EPrintError& e) {
    EXPECT_EQ(e.Message(), CannotStartPrintingText(path));
  }
}

TEST_F(PrintTest, TheSystemPrinterWithoutADefaultPrinterRaises) {
  // No print server to ask: there is no printer at all.
  vexa_test::ScopedEnvironment server("CUPS_SERVER", scratch / "no-server.sock");
  SystemPrinter printer;
  try {
    printer.PrintDocument(document, "title", 1, 10000);
    ADD_FAILURE() << "no error";
  } catch (const EPrintError& e) {
    EXPECT_EQ(e.Message(), kNoDefaultPrinterText);
  }
}

TEST_F(PrintTest, JobsGoToTheInstalledPrinterUntilItGoes) {
  Printer* const system = &CurrentPrinter();
  EXPECT_NE(dynamic_cast<SystemPrinter*>(system), nullptr);
  {
    InstalledRecordingPrinter recording(scratch.Path());
    EXPECT_EQ(&CurrentPrinter(), &recording);
    CurrentPrinter().PrintDocument(document, "first", 1, 1);
    recording.FailNextJob("out of paper");
    EXPECT_THROW(CurrentPrinter().PrintDocument(document, "second", 1, 1), EPrintError);
    CurrentPrinter().PrintDocument(document, "third", 1, kToLastPage);
    ASSERT_EQ(recording.Jobs().size(), 2u);
    EXPECT_EQ(recording.Jobs()[0].title, "first");
    EXPECT_EQ(recording.Jobs()[0].pages, 1);
    EXPECT_EQ(recording.Jobs()[1].title, "third");
    EXPECT_NE(recording.Jobs()[0].pdfPath, recording.Jobs()[1].pdfPath);
  }
  EXPECT_EQ(&CurrentPrinter(), system);
}

}  // namespace
}  // namespace plat
