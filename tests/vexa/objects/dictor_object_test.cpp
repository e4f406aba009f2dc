// The dictation object (class 16) as the course program drives it: made by the System object on
// the scene background, set up with the five names in their order, its done routine run by a
// click on the done area, with the object kept while the routine ends it, and its result.

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/qt_text.h"
#include "sprite_world.h"
#include "vexa/exercises/dictor.h"
#include "vexa/objects/classes/dictor_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using C = protocol::Dictor;

constexpr std::string_view kExercise = R"(
  var Dictor dictor;
  var Dictor sender;
  var int done;
  var int result;
  proc onDone(Dictor d) { sender = d; done++; result = d.getResult(); }
  proc destroyOnDone(Dictor d) { done++; destroy(d); result = 7; }
  proc failOnDone(Dictor d) { done++; d.setup("", "missing.txt", "", "", ""); }
  proc main() { dictor = sys.createDictor(); }
  proc setup(str header, str instructions, str initial, str audio, str reference) {
    dictor.setup(header, instructions, initial, audio, reference);
  }
  proc withDoneRoutine() { dictor.setDoneRoutine(&onDone); }
  proc withSelfDestroyingDoneRoutine() { dictor.setDoneRoutine(&destroyOnDone); }
  proc withFailingDoneRoutine() { dictor.setDoneRoutine(&failOnDone); }
)";

class DictorObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    background.resize(640, 480);
    background.show();
    WriteMediaFile("instructions.txt", "Listen and write.\r\n");
    WriteMediaFile("seed.txt", "Once\r\n");
    WriteMediaFile("original.txt", "Once upon a time there was\r\n");
    ASSERT_TRUE(Load(std::string(kExercise)));
  }

  TVxHandle Dictor() { return Global("dictor"); }
  std::vector<TVxDictor*> Controls() const {
    std::vector<TVxDictor*> controls;
    for (QObject* child : background.children()) {
      if (auto* control = dynamic_cast<TVxDictor*>(child)) controls.push_back(control);
    }
    return controls;
  }
  TVxDictor& Control() { return *Controls().at(0); }
  QPlainTextEdit& Answer() { return *Control().findChildren<QPlainTextEdit*>()[1]; }
  void SetUpNames(const std::vector<std::string_view>& names) {
    std::vector<int32_t> args;
    for (std::string_view name : names) args.push_back(NewString(name));
    CallProcedure("setup", args);
  }
  void ClickDoneArea() {
    QWidget* area = Control().childAt(600, 30);
    ASSERT_NE(area, nullptr);
    QTest::mouseClick(area, Qt::LeftButton, {}, area->mapFrom(&Control(), QPoint(600, 30)));
  }
};

TEST_F(DictorObjectTest, SystemMessageMakesAControlOverTheWholeSceneThatGoesWithIt) {
  const TVxObject* dictor = Manager().Find(Dictor());
  ASSERT_NE(dictor, nullptr);
  EXPECT_EQ(dictor->ClassIndex(), TVxDictorObject::kClassIndex);
  EXPECT_TRUE(dictor->SceneScoped());
  ASSERT_EQ(Controls().size(), 1u);
  EXPECT_EQ(Control().geometry(), QRect(0, 0, 640, 480));
  EXPECT_TRUE(Control().isVisible());

  QPointer<QWidget> widget = &Control();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Dictor()), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(DictorObjectTest, SetupTakesTheFiveNamesInTheirOrder) {
  SetUpNames({"", "instructions.txt", "seed.txt", "", "original.txt"});
  const QList<QPlainTextEdit*> memos = Control().findChildren<QPlainTextEdit*>();
  EXPECT_EQ(plat::FromQString(memos[0]->toPlainText()), "Listen and write.");
  EXPECT_EQ(plat::FromQString(memos[1]->toPlainText()), "Once");
  const QList<QPushButton*> buttons = Control().findChildren<QPushButton*>();
  EXPECT_FALSE(buttons[0]->isVisibleTo(&Control())) << "no audio name";
  EXPECT_TRUE(buttons[2]->isVisibleTo(&Control())) << "a reference name";
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

TEST_F(DictorObjectTest, TheDoneAreaRunsTheDoneRoutineWhichReadsTheResult) {
  SetUpNames({"", "", "seed.txt", "", "original.txt"});
  ClickDoneArea();
  EXPECT_EQ(Global("done"), 0) << "no done routine yet";
  CallProcedure("withDoneRoutine");
  ClickDoneArea();
  EXPECT_EQ(Global("done"), 1);
  EXPECT_EQ(Global("sender"), Dictor());
  EXPECT_EQ(Global("result"), 0) << "the initial text is not typed";
  QTest::keyClicks(&Answer(), " upon");
  ClickDoneArea();
  EXPECT_EQ(Global("result"), 1) << "9 characters against 26";
  QTest::keyClicks(&Answer(), " a time");
  EXPECT_EQ(SendForResult(Dictor(), C::kGetResult), 2);
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DictorObjectTest, DestroyedByItsOwnDoneRoutineTheObjectLastsUntilTheRoutineReturns) {
  SetUpNames({"", "", "", "", "original.txt"});
  CallProcedure("withSelfDestroyingDoneRoutine");
  QPointer<QWidget> widget = &Control();
  ClickDoneArea();
  EXPECT_EQ(Global("done"), 1);
  EXPECT_EQ(Global("result"), 7);
  EXPECT_EQ(Manager().Find(Dictor()), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The error of a done routine is reported in a box; the machine and the control go on.
TEST_F(DictorObjectTest, AFailingDoneRoutineIsReportedAndTheControlStays) {
  SetUpNames({"", "", "", "", "original.txt"});
  CallProcedure("withFailingDoneRoutine");
  ClickDoneArea();
  ClickDoneArea();
  EXPECT_EQ(Global("done"), 2);
  ASSERT_EQ(boxes.MessageBoxes().size(), 2u);
  EXPECT_EQ(boxes.MessageBoxes()[1].first, plat::BoxKind::Error);
  EXPECT_NE(boxes.MessageBoxes()[1].second.find("missing.txt"), std::string::npos);
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_NE(Manager().Find(Dictor()), nullptr);
}

TEST_F(DictorObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const int sent = WalkMessages(Dictor(), C::kClass, "");
  EXPECT_EQ(sent, 3);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
