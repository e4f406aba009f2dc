// The print form and the print operation of HTML views: the form shows the caption while the
// job prints, pending messages run first, pages 1 to 10000, and the form goes also when
// printing fails.

#include "vexa/dialogs/print_html_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gui/qt_message_pump.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/print_form.h"
#include "vexa/html/html_viewer.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

std::vector<TVxPrintForm*> PrintForms() {
  std::vector<TVxPrintForm*> forms;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* form = dynamic_cast<TVxPrintForm*>(widget)) forms.push_back(form);
  }
  return forms;
}

TEST(TVxPrintForm, IsASmallDialogWithItsLabelCentredInTheScreensCentre) {
  TVxPrintForm form;
  EXPECT_EQ(form.size(), QSize(200, 80));
  EXPECT_EQ(form.windowType(), Qt::Dialog);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowTitleHint);
  EXPECT_FALSE(form.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                     Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(QFontInfo(form.font()).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(form.font()).pixelSize(), 11);
  const QLabel& label = form.Label();
  EXPECT_EQ(label.text(), "Printing...");
  EXPECT_EQ(label.x(), (200 - label.width()) / 2);
  EXPECT_EQ(label.y(), (80 - label.height()) / 2);
  EXPECT_GT(label.width(), 20);
  EXPECT_EQ(form.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
}

class PrintHtmlViewTest : public ::testing::Test {
 protected:
  PrintHtmlViewTest() {
    plat::InstallMessagePump(&pump);
    std::string page = "<body>";
    for (int i = 0; i < 150; ++i) page += "<p>line " + std::to_string(i) + "</p>";
    viewer.View().LoadHtml(page);
  }
  ~PrintHtmlViewTest() override { plat::InstallMessagePump(nullptr); }

  static TVxResServices NoResources() {
    TVxResServices services;
    services.createArchiveSet = [] { return std::make_unique<TVxMultiVxa>(); };
    services.findMediaFile = [](std::string_view) { return std::string(); };
    return services;
  }

  plat::QtMessagePump pump;
  vexa_test::ScratchDirectory scratch;
  plat::InstalledRecordingPrinter printer{scratch.Path()};
  QWidget window;
  TVxResManager manager{NoResources()};
  TVxHTMLViewer viewer{window, manager};
};

TEST_F(PrintHtmlViewTest, PrintsPagesOneTo10000WhileTheFormShowsTheCaption) {
  bool pendingRan = false;
  QTimer::singleShot(0, [&] { pendingRan = true; });
  std::vector<std::string> shownWhilePrinting;
  bool pendingRanBefore = false;
  printer.SetOnJob([&](const plat::PrintedJob&) {
    pendingRanBefore = pendingRan;
    for (TVxPrintForm* form : PrintForms()) {
      if (form->isVisible()) shownWhilePrinting.push_back(form->windowTitle().toStdString());
    }
  });
  PrintHtmlView(viewer, "Lesson 1");
  EXPECT_EQ(shownWhilePrinting, std::vector<std::string>{"Lesson 1"});
  EXPECT_TRUE(pendingRanBefore);
  ASSERT_EQ(printer.Jobs().size(), 1u);
  const plat::PrintedJob& job = printer.Jobs()[0];
  EXPECT_EQ(job.title, "Lesson 1");
  EXPECT_EQ(job.fromPage, 1);
  EXPECT_EQ(job.toPage, 10000);
  EXPECT_GE(job.pages, 2);
  EXPECT_EQ(plat::PdfPageCount(vexa_test::ReadWholeFile(job.pdfPath)), job.pages);
  EXPECT_TRUE(PrintForms().empty());
}

TEST_F(PrintHtmlViewTest, TheFormGoesAlsoWhenPrintingFails) {
  printer.FailNextJob("out of paper");
  try {
    PrintHtmlView(viewer, "Lesson 1");
    ADD_FAILURE() << "no error";
  } catch (const plat::EPrintError& e) {
    EXPECT_EQ(e.Message(), "out of paper");
  }
  EXPECT_TRUE(PrintForms().empty());
}

}  // namespace
}  // namespace vx
