// The memo object (class 9) as the course program drives it: made by the System object on the
// scene background with its look, a text resource as its text, focus, printing, and every
// message against the protocol.

#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/gui/control_focus.h"
#include "sprite_world.h"
#include "support/recording_printer.h"
#include "support/scratch_directory.h"
#include "vexa/objects/classes/memo_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using M = protocol::Memo;

constexpr std::string_view kMemo = R"(
  var Memo memo;
  var bool focused;
  proc main() { memo = sys.createMemo(); }
  proc load(str name) { memo.loadLines(name); }
  proc clear() { memo.clear(); }
  proc hide() { memo.setVisible(false); }
  func bool visible() { return memo.getVisible(); }
  proc focus() { memo.focus(); focused = true; }
  proc print(str caption) { memo.print(caption); }
  proc lock() { memo.setReadOnly(true); memo.setEnabled(false); memo.setColor($00FFFF); }
)";

class MemoObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    WriteMediaFile("first.txt", "one\r\ntwo\r\n");
    WriteMediaFile("second.txt", "\xE9t\xE9\r\n\r\nlast");
    ASSERT_TRUE(Load(std::string(kMemo)));
  }

  TVxHandle Memo() { return Global("memo"); }
  QTextEdit* Edit() const { return background.findChild<QTextEdit*>(); }
  std::string Text() { return dynamic_cast<TVxMemoObject&>(*Manager().Find(Memo())).Memo().Text(); }
  void LoadText(std::string_view name) { CallProcedure("load", {NewString(name)}); }
};

TEST_F(MemoObjectTest, SystemMessageMakesAWhiteBorderlessCourierMemoOnTheSceneBackground) {
  const TVxObject* memo = Manager().Find(Memo());
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->ClassIndex(), TVxMemoObject::kClassIndex);
  EXPECT_TRUE(memo->SceneScoped());
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->parentWidget(), &background);
  EXPECT_EQ(Edit()->geometry(), QRect(0, 0, 100, 100));
  EXPECT_EQ(Edit()->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(Edit()->font().family().toStdString(), plat::ResolveFontFamily("Courier New"));
  EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(Edit()->palette().color(QPalette::Text), QColor(Qt::black));
  EXPECT_EQ(Edit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(Edit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(MemoObjectTest, LoadReplacesTheTextWithTheResourcesLinesAndClearEmptiesIt) {
  LoadText("first.txt");
  EXPECT_EQ(Text(), "one\r\ntwo");
  LoadText("second.txt");
  EXPECT_EQ(Text(), "\xE9t\xE9\r\n\r\nlast");
  CallProcedure("clear");
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MemoObjectTest, LoadOfAMissingResourceReportsItAndKeepsTheText) {
  LoadText("first.txt");
  LoadText("missing.txt");
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_NE(boxes.MessageBoxes()[0].second.find("missing.txt"), std::string::npos) << boxes.MessageBoxes()[0].second;
  EXPECT_EQ(Text(), "one\r\ntwo");
}

TEST_F(MemoObjectTest, ReadOnlyDisabledAndColouredAsTold) {
  CallProcedure("lock");
  EXPECT_TRUE(Edit()->isReadOnly());
  EXPECT_FALSE(Edit()->isEnabled());
  EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST_F(MemoObjectTest, FocusMakesTheMemoTheFocusedControl) {
  CallProcedure("focus");
  EXPECT_TRUE(Global("focused"));
  EXPECT_EQ(background.focusWidget(), Edit());
}

TEST_F(MemoObjectTest, FocusOfAHiddenMemoRaisesThePlatformError) {
  CallProcedure("hide");
  EXPECT_FALSE(CallFunction("visible"));
  CallProcedure("focus");
  EXPECT_FALSE(Global("focused")) << "the routine went on after the error";
  ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
  EXPECT_EQ(boxes.MessageBoxes()[0], std::make_pair(plat::BoxKind::Error, std::string(plat::kCannotFocusText)));
}

TEST_F(MemoObjectTest, PrintIsOneJobOfTheWholeTextTitledWithTheCaption) {
  vexa_test::ScratchDirectory pdfs;
  plat::InstalledRecordingPrinter printer(pdfs.Path());
  LoadText("first.txt");
  CallProcedure("print", {NewString("Notes")});
  ASSERT_EQ(printer.Jobs().size(), 1u);
  EXPECT_EQ(printer.Jobs()[0].title, "Notes");
  EXPECT_EQ(printer.Jobs()[0].pages, 1);
  EXPECT_EQ(plat::PdfPageCount(vexa_test::ReadWholeFile(printer.Jobs()[0].pdfPath)), 1);
}

TEST_F(MemoObjectTest, SceneChangeTakesTheMemoAway) {
  QPointer<QTextEdit> widget = Edit();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Memo()), nullptr);
  EXPECT_FALSE(widget->isVisibleTo(&background));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

// Every message that the protocol declares for the class, sent with arguments of its declared
// kinds: each handler pops and pushes exactly what it declares.
TEST_F(MemoObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  vexa_test::ScratchDirectory pdfs;
  plat::InstalledRecordingPrinter printer(pdfs.Path());
  // Visible and enabled stay on, so that the focus message finds a memo it can focus.
  const int sent = WalkMessages(Memo(), M::kClass, [&](const protocol::MessageShape& shape, size_t index) {
    const char kind = shape.params[index];
    return kind == 's' ? NewString("first.txt") : kind == 'b' ? 1 : 0;
  });
  EXPECT_EQ(sent, 10);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
