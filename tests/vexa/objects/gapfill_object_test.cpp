// The gap-fill object (class 15) as the course program drives it: made by the System object on
// the scene background with its two font objects, loaded from a resource and from a string
// list, checked, its fonts and colours, Enter with and without a routine, and its end inside its
// own routine and at a scene change.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sprite_world.h"
#include "vexa/exercises/gapfill.h"
#include "vexa/objects/classes/gapfill_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using C = protocol::Gapfill;

constexpr std::string_view kExercise = R"(
  var Gapfill gapfill;
  var Gapfill sender;
  var int entered;
  proc onEnter(Gapfill g) { sender = g; entered++; }
  proc destroyOnEnter(Gapfill g) { entered++; destroy(g); }
  proc main() { gapfill = sys.createGapfill(); gapfill.setBounds(10, 20, 400, 300); }
  proc loadLines(str first, str second) {
    var StringList list = sys.createStringList();
    list.add(first);
    list.add(second);
    gapfill.loadFromList(list);
    destroy(list);
  }
  proc load(str name) { gapfill.loadResource(name); }
  func int check(bool markWrong) { return gapfill.check(markWrong); }
  func Font textFont() { return gapfill.getTextFont(); }
  func Font gapFont() { return gapfill.getGapFont(); }
  proc withEnterRoutine() { gapfill.setEnterRoutine(&onEnter); }
  proc withoutEnterRoutine() { gapfill.setEnterRoutine(null); }
  proc withSelfDestroyingEnterRoutine() { gapfill.setEnterRoutine(&destroyOnEnter); }
)";

constexpr std::string_view kTwoGaps = "She <gap type=\"write\" items=\"went|gone\"> home";
constexpr std::string_view kPickedGap = "It is <gap type=\"multi\" items=\"red|green*|blue\">.";

class GapfillObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    background.resize(640, 480);
    background.show();
    ASSERT_TRUE(Load(std::string(kExercise)));
  }

  TVxHandle Gapfill() { return Global("gapfill"); }
  // The control has no meta-object of its own, so Qt's typed search would take any widget.
  std::vector<TVxGapfill*> Controls() const {
    std::vector<TVxGapfill*> controls;
    for (QObject* child : background.children()) {
      if (auto* control = dynamic_cast<TVxGapfill*>(child)) controls.push_back(control);
    }
    return controls;
  }
  TVxGapfill* Widget() const { return Controls().empty() ? nullptr : Controls().front(); }
  QList<QLineEdit*> Edits() const { return Widget()->findChildren<QLineEdit*>(); }
  QList<QComboBox*> Lists() const { return Widget()->findChildren<QComboBox*>(); }
  void LoadLines(std::string_view first, std::string_view second) {
    CallProcedure("loadLines", {NewString(first), NewString(second)});
  }
};

TEST_F(GapfillObjectTest, SystemMessageMakesAControlWithTwoFontObjectsThatLiveWithIt) {
  const TVxObject* gapfill = Manager().Find(Gapfill());
  ASSERT_NE(gapfill, nullptr);
  EXPECT_EQ(gapfill->ClassIndex(), TVxGapfillObject::kClassIndex);
  EXPECT_TRUE(gapfill->SceneScoped());
  ASSERT_EQ(Controls().size(), 1u);
  EXPECT_EQ(Widget()->parentWidget(), &background);
  EXPECT_EQ(Widget()->geometry(), QRect(10, 20, 400, 300));

  const TVxHandle text = CallFunction("textFont");
  const TVxHandle gap = CallFunction("gapFont");
  EXPECT_NE(text, gap);
  for (TVxHandle font : {text, gap}) {
    const TVxObject* object = Manager().Find(font);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->ClassIndex(), protocol::Font::kClass);
    EXPECT_FALSE(object->SceneScoped());
  }
  EXPECT_EQ(SendForResult(gap, protocol::Font::kGetStyle), plat::kFontBold);
  EXPECT_EQ(SendForResult(text, protocol::Font::kGetStyle), 0);

  QPointer<QWidget> widget = Widget();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Gapfill()), nullptr);
  EXPECT_EQ(Manager().Find(text), nullptr);
  EXPECT_EQ(Manager().Find(gap), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

// Each item of the list becomes a line of the text; a resource is read the same way.
TEST_F(GapfillObjectTest, LoadsFromAStringListAndFromAResourceAndChecks) {
  LoadLines(kTwoGaps, kPickedGap);
  ASSERT_EQ(Widget()->GapCount(), 2);
  ASSERT_EQ(Edits().size(), 1);
  ASSERT_EQ(Lists().size(), 1);
  EXPECT_GT(Lists()[0]->y(), Edits()[0]->y()) << "the second item is a line of its own";
  QTest::keyClicks(Edits()[0], "gone");
  EXPECT_EQ(CallFunction("check", {0}), 1);
  Lists()[0]->setCurrentIndex(Lists()[0]->findText("green"));
  EXPECT_EQ(CallFunction("check", {1}), 2);
  EXPECT_EQ(SendForResult(Gapfill(), C::kGetGapCount), 2);

  WriteMediaFile("story.gf", std::string(kTwoGaps) + "\r\n" + std::string(kTwoGaps) + "\r\n");
  CallProcedure("load", {NewString("story.gf")});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Widget()->GapCount(), 2);
  EXPECT_EQ(Lists().size(), 0);
  EXPECT_EQ(CallFunction("check", {1}), 0);
  EXPECT_EQ(LiveObjects(protocol::StringList::kClass), 0);
}

TEST_F(GapfillObjectTest, MessagesSetTheControlsFieldsAndTheFontObjectsItsFonts) {
  Send(Gapfill(), C::kSetSpellByDefault, {1});
  EXPECT_TRUE(Widget()->SpellByDefault());
  EXPECT_EQ(SendForResult(Gapfill(), C::kGetSpellByDefault), 1);
  Send(Gapfill(), C::kSetColor, {0x00FFFF});
  EXPECT_EQ(Widget()->Color(), 0x00FFFF);
  EXPECT_EQ(SendForResult(Gapfill(), C::kGetColor), 0x00FFFF);
  Send(Gapfill(), C::kSetWrongColors, {0x0000FF, 0xFF0000});
  EXPECT_EQ(Widget()->WrongFontColor(), 0x0000FF);
  EXPECT_EQ(Widget()->WrongColor(), 0xFF0000);
  Send(Gapfill(), C::kSetLineSpacing, {150});
  EXPECT_EQ(Widget()->LineSpacing(), 150);
  Send(CallFunction("textFont"), protocol::Font::kSetSize, {14});
  Send(CallFunction("gapFont"), protocol::Font::kSetSize, {12});
  EXPECT_EQ(Widget()->TextFont().size, 14);
  EXPECT_EQ(Widget()->GapFont().size, 12);
  EXPECT_EQ(Widget()->GapFont().style, plat::kFontBold);
  Send(Gapfill(), C::kSetLinkRoutine, {Address("onEnter")});
  EXPECT_EQ(SendForResult(Gapfill(), C::kGetLinkRoutine), Address("onEnter"));
  EXPECT_EQ(TakeText(SendForResult(Gapfill(), C::kGetEmptyText)), "");
  Send(Gapfill(), C::kSetVisible, {0});
  EXPECT_FALSE(Widget()->isVisibleTo(&background));
  Send(Gapfill(), C::kSetEnabled, {0});
  EXPECT_FALSE(Widget()->isEnabled());
}

// With a routine Enter in a gap runs it, at the key's release, and the focus stays; without one
// the focus moves to the next gap.
TEST_F(GapfillObjectTest, EnterRunsTheRoutineWhenOneIsSetAndOtherwiseMovesOn) {
  LoadLines(kTwoGaps, kPickedGap);
  Send(Gapfill(), C::kFocusFirstGap);
  ASSERT_EQ(background.focusWidget(), Edits()[0]);

  CallProcedure("withEnterRoutine");
  EXPECT_TRUE(Widget()->EnterFiresEvent());
  QTest::keyClick(Edits()[0], Qt::Key_Return);
  EXPECT_EQ(Global("entered"), 1);
  EXPECT_EQ(Global("sender"), Gapfill());
  EXPECT_EQ(background.focusWidget(), Edits()[0]);

  CallProcedure("withoutEnterRoutine");
  EXPECT_FALSE(Widget()->EnterFiresEvent());
  QTest::keyClick(Edits()[0], Qt::Key_Return);
  EXPECT_EQ(Global("entered"), 1);
  EXPECT_EQ(background.focusWidget(), Lists()[0]);
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GapfillObjectTest, DestroyedByItsOwnEnterRoutineTheControlGoesWhenTheKeyEventEnds) {
  LoadLines(kTwoGaps, "");
  CallProcedure("withSelfDestroyingEnterRoutine");
  const TVxHandle text = CallFunction("textFont");
  QPointer<QWidget> widget = Widget();
  QTest::keyClick(Edits()[0], Qt::Key_Return);
  EXPECT_EQ(Global("entered"), 1);
  EXPECT_EQ(Manager().Find(Gapfill()), nullptr);
  EXPECT_EQ(Manager().Find(text), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Every message that the protocol declares for the class, sent with arguments of its declared
// kinds: each handler pops and pushes exactly what it declares.
TEST_F(GapfillObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  WriteMediaFile("a.gf", std::string(kTwoGaps));
  const TVxHandle list = SendForResult(System().Handle(), protocol::System::kCreateStringList);
  const int sent = WalkMessages(Gapfill(), C::kClass, [&](const protocol::MessageShape& shape, size_t index) {
    const char kind = shape.params[index];
    return kind == 's' ? NewString("a.gf") : kind == 'h' ? list : 1;
  });
  EXPECT_EQ(sent, 27);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
