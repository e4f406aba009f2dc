#pragma once

// A stand-in for the printer in tests: every job is drawn as the system printer draws it, into
// a PDF file of its own in a directory the test gives, and recorded with its title, the pages
// asked for and the pages drawn. A job can be made to fail, and a test can look around while a
// job prints.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/printer.h"

namespace plat {

struct PrintedJob {
  std::string title;
  int fromPage = 0;
  int toPage = 0;
  int pages = 0;        // drawn
  std::string pdfPath;  // job-1.pdf, job-2.pdf, ... in the directory
};

class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(std::string directory) : directory_(std::move(directory)) {}
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  // The next job raises EPrintError with this text and prints nothing.
  void FailNextJob(std::string text) { failure_ = std::move(text); }
  // Runs at the start of each job, before anything is drawn.
  void SetOnJob(std::function<void(const PrintedJob&)> onJob) { onJob_ = std::move(onJob); }

  const std::vector<PrintedJob>& Jobs() const { return jobs_; }

  void PrintDocument(const QTextDocument& document, std::string_view title, int fromPage, int toPage) override;

 private:
  std::string directory_;
  std::string failure_;
  std::function<void(const PrintedJob&)> onJob_;
  std::vector<PrintedJob> jobs_;
};

// Installs a printer for the lifetime of the object and puts back what was installed before.
class ScopedPrinter {
 public:
  explicit ScopedPrinter(Printer& printer) : previous_(InstallPrinter(&printer)) {}
  ~ScopedPrinter() { InstallPrinter(previous_); }
  ScopedPrinter(const ScopedPrinter&) = delete;
  ScopedPrinter& operator=(const ScopedPrinter&) = delete;

 private:
  Printer* previous_;
};

// A RecordingPrinter that is installed for its own lifetime.
class InstalledRecordingPrinter : public RecordingPrinter {
 public:
  using RecordingPrinter::RecordingPrinter;

 private:
  ScopedPrinter installed_{*this};
};

// The page count that a PDF file's page tree declares, or -1 when it declares none.
int PdfPageCount(std::string_view pdf);

}  // namespace plat
