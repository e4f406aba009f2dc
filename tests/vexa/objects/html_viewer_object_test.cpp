// The HTML view object (class 8) as the course program drives it: made by the System object on
// the scene background, its page name, the lines of a string list as a page, link clicks and
// mouse releases reaching the routines, printing, and every message against the protocol.

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite_world.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"
#include "vexa/objects/classes/html_viewer_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using H = protocol::HtmlViewer;

constexpr std::string_view kViewer = R"(
  var HtmlViewer view;
  var StringList lines;
  var HtmlViewer sender;
  var str source;
  var int clicks;
  var int button;
  var int shift;
  var int ups;
  proc onHotSpot(HtmlViewer v, str s) { sender = v; source = s; clicks++; }
  proc onMouseUp(HtmlViewer v, int b, int sh, int x, int y) { button = b; shift = sh; ups++; }
  proc main() {
    view = sys.createHtmlViewer();
    lines = sys.createStringList();
  }
  proc place() { view.setBounds(10, 20, 300, 200); }
  proc load(str name) { view.loadPage(name); }
  func str resName() { return view.getResName(); }
  proc clear() { view.clear(); }
  proc showTwoLines() { lines.add("<b>first</b>"); lines.add("<i>second</i>"); view.showLines(lines); }
  proc withRoutines() { view.setHotSpotRoutine(&onHotSpot); view.setMouseUpRoutine(&onMouseUp); }
  proc print(str caption) { view.print(caption); }
  func str clicked() { return source; }
)";

constexpr std::string_view kPage = "<html><body><a href=\"Next Page.htm?x-link-color=red\">WWWWWWWW</a></body></html>";

class HtmlViewerObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    WriteMediaFile("page.htm", kPage);
    WriteMediaFile("other.htm", "<p>other page</p>");
    ASSERT_TRUE(Load(std::string(kViewer)));
  }

  TVxHandle View() { return Global("view"); }
  QTextBrowser* Browser() const { return background.findChild<QTextBrowser*>(); }
  std::string Shown() const { return Browser()->document()->toPlainText().toStdString(); }
  std::string ResName() { return TakeText(CallFunction("resName")); }
  void LoadPage(std::string_view name) { CallProcedure("load", {NewString(name)}); }
};

TEST_F(HtmlViewerObjectTest, SystemMessageMakesASceneScopedViewOnTheSceneBackground) {
  const TVxObject* view = Manager().Find(View());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ClassIndex(), TVxHtmlViewerObject::kClassIndex);
  EXPECT_TRUE(view->SceneScoped());
  ASSERT_NE(Browser(), nullptr);
  EXPECT_EQ(Browser()->parentWidget(), &background);
  EXPECT_EQ(Browser()->geometry(), QRect(0, 0, 100, 100));
  CallProcedure("place");
  EXPECT_EQ(Browser()->geometry(), QRect(10, 20, 300, 200));
}

TEST_F(HtmlViewerObjectTest, ResourceNameIsThePageShownAndClearEmptiesBoth) {
  EXPECT_EQ(ResName(), "");
  LoadPage("page.htm");
  EXPECT_EQ(ResName(), "page.htm");
  EXPECT_EQ(Shown(), "WWWWWWWW");
  CallProcedure("clear");
  EXPECT_EQ(ResName(), "");
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(boxes.Boxes().empty());
}

// A failed load keeps the page on show, and its name with it: the name never claims a page that
// is not there.
TEST_F(HtmlViewerObjectTest, AFailedLoadKeepsTheNameOfThePageStillShown) {
  LoadPage("page.htm");
  LoadPage("missing.htm");
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_NE(boxes.MessageBoxes()[0].second.find("missing.htm"), std::string::npos) << boxes.MessageBoxes()[0].second;
  EXPECT_EQ(ResName(), "page.htm");
  EXPECT_EQ(Shown(), "WWWWWWWW");
}

TEST_F(HtmlViewerObjectTest, ShowLinesMakesTheListsLinesThePageAndKeepsTheList) {
  LoadPage("page.htm");
  CallProcedure("showTwoLines");
  EXPECT_EQ(QString::fromStdString(Shown()).simplified(), "first second");
  EXPECT_NE(Manager().Find(Global("lines")), nullptr);
  EXPECT_EQ(ResName(), "page.htm");
}

TEST_F(HtmlViewerObjectTest, ShowLinesRefusesAHandleThatIsNoStringList) {
  EXPECT_THROW(Send(View(), H::kShowLines, {View()}), EVxInvalidHandle);
  EXPECT_EQ(LiveObjects(TVxHtmlViewerObject::kClassIndex), 1);
}

TEST_F(HtmlViewerObjectTest, ALinkClickGivesTheRoutinesTheRawTargetAndTheButton) {
  CallProcedure("place");
  CallProcedure("withRoutines");
  LoadPage("page.htm");
  background.show();
  QCoreApplication::processEvents();
  QTextCursor inside(Browser()->document());
  inside.setPosition(2);
  const QPoint point = Browser()->cursorRect(inside).center();
  ASSERT_FALSE(Browser()->anchorAt(point).isEmpty()) << point.x() << "," << point.y();
  const int strings = LiveObjects(protocol::String::kClass);
  QTest::mouseClick(Browser()->viewport(), Qt::LeftButton, Qt::ShiftModifier, point);
  QCoreApplication::processEvents();
  EXPECT_EQ(Global("ups"), 1);
  EXPECT_EQ(Global("clicks"), 1);
  EXPECT_EQ(Global("sender"), View());
  EXPECT_EQ(TakeText(CallFunction("clicked")), "Next Page.htm?x-link-color=red");
  EXPECT_EQ(Global("ups"), 1);
  EXPECT_EQ(Global("button"), 0);
  EXPECT_EQ(Global("shift") & 1, 1);
  EXPECT_EQ(Shown(), "WWWWWWWW") << "the view followed the link";
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings) << "the source was not freed";
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Without a hot-spot routine a click makes no source that nobody would free.
TEST_F(HtmlViewerObjectTest, ALinkClickWithoutARoutineLeavesNoString) {
  CallProcedure("place");
  LoadPage("page.htm");
  background.show();
  QCoreApplication::processEvents();
  QTextCursor inside(Browser()->document());
  inside.setPosition(2);
  const int strings = LiveObjects(protocol::String::kClass);
  QTest::mouseClick(Browser()->viewport(), Qt::LeftButton, Qt::NoModifier, Browser()->cursorRect(inside).center());
  QCoreApplication::processEvents();
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HtmlViewerObjectTest, PrintIsOneJobOfTheFirstTenThousandPagesTitledWithTheCaption) {
  vexa_test::ScratchDirectory pdfs;
  plat::InstalledRecordingPrinter printer(pdfs.Path());
  LoadPage("page.htm");
  CallProcedure("print", {NewString("Lesson 1")});
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_EQ(printer.Jobs()[0].title, "Lesson 1");
  EXPECT_EQ(printer.Jobs()[0].fromPage, 1);
  EXPECT_EQ(printer.Jobs()[0].toPage, 10000);
  EXPECT_GE(printer.Jobs()[0].pages, 1);
}

TEST_F(HtmlViewerObjectTest, SceneChangeTakesTheViewAway) {
  QPointer<QTextBrowser> widget = Browser();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(View()), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull() || !widget->isVisibleTo(&background));
}

// Every message that the protocol declares for the class, sent with arguments of its declared
// kinds: each handler pops and pushes exactly what it declares.
TEST_F(HtmlViewerObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  vexa_test::ScratchDirectory pdfs;
  plat::InstalledRecordingPrinter printer(pdfs.Path());
  const int strings = LiveObjects(protocol::String::kClass);
  const int sent = WalkMessages(View(), H::kClass, [&](const protocol::MessageShape& shape, size_t index) {
    const char kind = shape.params[index];
    return kind == 's' ? NewString("page.htm") : kind == 'h' ? Global("lines") : 0;
  });
  EXPECT_EQ(sent, 15);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
}

}  // namespace
}  // namespace vx::test
