// The edit box (class 13) as the course program drives it: made by the System object on the
// scene background with its font object, its messages, the Enter key and its routine, the
// border values, focus, and its end inside its own routine and at a scene change.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/control_focus.h"
#include "sprite_world.h"
#include "vexa/objects/classes/edit_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using C = protocol::Edit;

constexpr std::string_view kAnswerBox = R"(
  var Edit edit;
  var Edit sender;
  var int entered;
  var bool focused;
  proc onEnter(Edit e) { sender = e; entered++; }
  proc destroyOnEnter(Edit e) { entered++; destroy(e); }
  proc main() { edit = sys.createEdit(); }
  proc place(int left, int top, int width, int height) {
    edit.setLeft(left); edit.setTop(top); edit.setWidth(width); edit.setHeight(height);
  }
  proc setBorder(int border) { edit.setBorder(border); }
  proc show(bool visible, bool enabled) { edit.setVisible(visible); edit.setEnabled(enabled); }
  proc setText(str text) { edit.setText(text); }
  func str text() { return edit.getText(); }
  func Font font() { return edit.getFont(); }
  proc setFontSize(int size) { edit.getFont().setSize(size); }
  proc focus() { edit.focus(); focused = true; }
  proc selectAll() { edit.selectAll(); }
  proc withEnterRoutine() { edit.setEnterRoutine(&onEnter); }
  proc withSelfDestroyingEnterRoutine() { edit.setEnterRoutine(&destroyOnEnter); }
)";

class EditObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override { ASSERT_TRUE(Load(std::string(kAnswerBox))); }

  TVxHandle Edit() { return Global("edit"); }
  QLineEdit* Widget() const { return background.findChild<QLineEdit*>(); }
  std::string Text() { return TakeText(CallFunction("text")); }
  void PressEnter(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(Widget(), &press);
  }
};

TEST_F(EditObjectTest, SystemMessageMakesABoxWithThePlatformDefaultsAndAFontObjectThatLivesWithIt) {
  const TVxObject* edit = Manager().Find(Edit());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->ClassIndex(), TVxEditObject::kClassIndex);
  EXPECT_TRUE(edit->SceneScoped());
  ASSERT_EQ(background.findChildren<QLineEdit*>().size(), 1);
  EXPECT_EQ(Widget()->parentWidget(), &background);
  EXPECT_EQ(Widget()->geometry(), QRect(0, 0, 121, 25));
  EXPECT_TRUE(Widget()->hasFrame());

  const TVxHandle font = CallFunction("font");
  const TVxObject* fontObject = Manager().Find(font);
  ASSERT_NE(fontObject, nullptr);
  EXPECT_EQ(fontObject->ClassIndex(), protocol::Font::kClass);
  EXPECT_FALSE(fontObject->SceneScoped());
  EXPECT_EQ(CallFunction("font"), font) << "the edit keeps one font object";

  QPointer<QLineEdit> widget = Widget();
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Edit()), nullptr);
  EXPECT_EQ(Manager().Find(font), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

TEST_F(EditObjectTest, LeftTopWidthHeightTextAndColourReachTheBox) {
  CallProcedure("place", {30, 40, 200, 31});
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, 200, 31));
  CallProcedure("setText", {NewString("caf\xE9")});
  EXPECT_EQ(Widget()->text(), QString::fromUtf8("caf\xC3\xA9"));
  EXPECT_EQ(Text(), "caf\xE9");
  Send(Edit(), C::kSetColor, {0x0000FF});
  EXPECT_EQ(Widget()->palette().color(QPalette::Base), QColor(255, 0, 0));
  CallProcedure("selectAll");
  EXPECT_EQ(Widget()->selectedText(), Widget()->text());
}

TEST_F(EditObjectTest, OnlyBorderOneGivesABorder) {
  const struct {
    int32_t border;
    bool framed;
  } rows[] = {{0, false}, {1, true}, {2, false}, {-1, false}, {1, true}};
  for (const auto& row : rows) {
    CallProcedure("setBorder", {row.border});
    EXPECT_EQ(Widget()->hasFrame(), row.framed) << row.border;
  }
}

TEST_F(EditObjectTest, TheHeightFollowsTheFontThroughTheFontObject) {
  CallProcedure("setFontSize", {24});
  EXPECT_EQ(Widget()->font().pixelSize(), 32) << "24 points at 96 dpi";
  const int tall = Widget()->height();
  EXPECT_EQ(tall, Widget()->sizeHint().height());
  CallProcedure("setFontSize", {8});
  EXPECT_LT(Widget()->height(), tall);
  EXPECT_EQ(SendForResult(CallFunction("font"), protocol::Font::kGetSize), 8);
}

// Enter types nothing whether or not a routine is set; each press runs the routine, the ones a
// held key repeats too, and keypad Enter and Shift+Enter are Enter as well.
TEST_F(EditObjectTest, EnterIsSwallowedOnThePressAndRunsTheRoutineAtEachPress) {
  for (bool routine : {false, true}) {
    SCOPED_TRACE(routine ? "with an Enter routine" : "without an Enter routine");
    if (routine) CallProcedure("withEnterRoutine");
    CallProcedure("setText", {NewString("anna")});
    const int32_t before = Global("entered");
    PressEnter(Qt::Key_Return, Qt::NoModifier, false);
    PressEnter(Qt::Key_Return, Qt::NoModifier, true);
    PressEnter(Qt::Key_Return, Qt::NoModifier, true);
    PressEnter(Qt::Key_Enter, Qt::KeypadModifier, false);
    PressEnter(Qt::Key_Return, Qt::ShiftModifier, false);
    EXPECT_EQ(Text(), "anna");
    EXPECT_EQ(Global("entered"), before + (routine ? 5 : 0));
    EXPECT_EQ(Global("sender"), routine ? Edit() : 0);
  }
  QTest::keyClick(Widget(), Qt::Key_B);
  EXPECT_EQ(Text(), "annab") << "other keys pass unchanged";
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EditObjectTest, FocusFailsOnAHiddenOrDisabledBoxAndOtherwiseMakesItTheFocusedControl) {
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden" : "disabled");
    CallProcedure("show", {hidden ? 0 : 1, hidden ? 1 : 0});
    EXPECT_EQ(Widget()->isVisibleTo(&background), !hidden);
    EXPECT_EQ(Widget()->isEnabled(), hidden);
    boxes.Clear();
    CallProcedure("focus");
    EXPECT_FALSE(Global("focused")) << "the routine went on after the error";
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes.MessageBoxes()[0], std::make_pair(plat::BoxKind::Error, std::string(plat::kCannotFocusText)));
  }
  CallProcedure("show", {1, 1});
  CallProcedure("focus");
  EXPECT_TRUE(Global("focused"));
  EXPECT_EQ(background.focusWidget(), Widget());
}

TEST_F(EditObjectTest, DestroyedByItsOwnEnterRoutineTheBoxGoesWhenTheRoutineReturns) {
  CallProcedure("withSelfDestroyingEnterRoutine");
  const TVxHandle edit = Edit();
  const TVxHandle font = CallFunction("font");
  QPointer<QLineEdit> widget = Widget();
  PressEnter(Qt::Key_Return, Qt::NoModifier, false);
  EXPECT_EQ(Global("entered"), 1);
  EXPECT_EQ(Manager().Find(edit), nullptr);
  EXPECT_EQ(Manager().Find(font), nullptr);
  ASSERT_FALSE(widget.isNull());
  EXPECT_FALSE(widget->isVisibleTo(&background));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Every message that the protocol declares for the class, sent with arguments of its declared
// kinds: each handler pops and pushes exactly what it declares. Messages 7 and 8 have none.
TEST_F(EditObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const int sent = WalkMessages(Edit(), C::kClass, "", 1);
  EXPECT_EQ(sent, 14);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
