// The user-name combo box (class 20) as the course program drives it: made by the System
// object on the scene background, its messages, its list of the users directory, the Enter key
// and its routine, focus, and its end inside its own routine and at a scene change.

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/control_focus.h"
#include "sprite_world.h"
#include "support/scratch_directory.h"
#include "vexa/objects/classes/user_list_combo_box_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/ini_settings.h"

namespace vx::test {
namespace {

using C = protocol::UserListComboBox;

// The Enter routines are installed only on request, so a freshly loaded box has none. In focus(),
// the flag is set after the call, so it stays false when box.focus() raises an error. normalized()
// overwrites the typed text before reading it back.
constexpr std::string_view kLoginBox = R"(
  var UserListComboBox box;
  var UserListComboBox sender;
  var int entered;
  var bool focused;
  proc onEnter(UserListComboBox b) { sender = b; entered++; }
  proc destroyOnEnter(UserListComboBox b) { entered++; destroy(b); }
  proc main() { box = sys.createUserListComboBox(); }
  proc place(int left, int top, int width) { box.setLeft(left); box.setTop(top); box.setWidth(width); }
  func str normalized(str typed) { box.setText(typed); return box.getNormalizedText(); }
  proc fill() { box.fillWithUsers(); }
  proc focus() { box.focus(); focused = true; }
  proc withEnterRoutine() { box.setEnterRoutine(&onEnter); }
  proc withSelfDestroyingEnterRoutine() { box.setEnterRoutine(&destroyOnEnter); }
)";

// The users directory is "users" in scratch space, missing until a test makes it.
class UserListComboBoxTest : public SpriteWorldTest {
 protected:
  // Members are built before this body runs, so the settings are complete when installed, and
  // SetUp loads the program only afterwards. The destructor takes the pointer back before ini_ is
  // destroyed, so it never dangles.
  UserListComboBoxTest() { SetIniSettingsForTesting(&ini_); }
  ~UserListComboBoxTest() override { SetIniSettingsForTesting(nullptr); }

  void SetUp() override { ASSERT_TRUE(Load(std::string(kLoginBox))); }

  TVxHandle Box() { return Global("box"); }
  // Gives null when the background has no combo box; the helpers below use the result unchecked,
  // so they need a live box.
  QComboBox* Widget() const { return background.findChild<QComboBox*>(); }
  std::string Normalized(std::string_view typed) { return TakeText(CallFunction("normalized", {NewString(typed)})); }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < Widget()->count(); ++i) items.push_back(Widget()->itemText(i).toStdString());
    return items;
  }
  void AddUser(std::string_view fileName) { scratch_.Write("users/" + std::string(fileName)); }

  vexa_test::ScratchDirectory scratch_;

 private:
  // Built from scratch_.Path(), so it must stay declared after scratch_.
  TVxIniSettings ini_{"", scratch_.Path()};
};

TEST_F(UserListComboBoxTest, SystemMessageMakesASceneScopedBoxOnTheSceneBackground) {
  const TVxObject* box = Manager().Find(Box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ClassIndex(), TVxUserListComboBoxObject::kClassIndex);
  EXPECT_TRUE(box->SceneScoped());
  ASSERT_EQ(background.findChildren<QComboBox*>().size(), 1);
  EXPECT_EQ(Widget()->parentWidget(), &background);
  EXPECT_TRUE(Widget()->isEditable());
  EXPECT_EQ(Widget()->geometry(), QRect(0, 0, 150, 25));
}

TEST_F(UserListComboBoxTest, LeftTopAndWidthPlaceTheBox) {
  CallProcedure("place", {30, 40, 200});
  // The script sets no height, so the 25 from creation remains.
  EXPECT_EQ(Widget()->geometry(), QRect(30, 40, 200, 25));
}

TEST_F(UserListComboBoxTest, TextComesBackShapedAsAUserName) {
  // Outer spaces go and inner runs shrink to one. A name all in capitals is lowered after its
  // first letter, so MARIA becomes maria, while the capital in the mixed "anna   Maria" stays. The
  // byte 0xC9 is kept as a first letter.
  const struct {
    const char* typed;
    const char* normalized;
  } cases[] = {
      {"ANNA  MARIA", "Anna maria"},
      {"  anna   Maria ", "Anna Maria"},
      {"\xC9VA", "\xC9va"},
      {"", ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(Normalized(row.typed), row.normalized) << row.typed;
  }
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

TEST_F(UserListComboBoxTest, FillListsTheUsersSortedAndEmptiesTheListWhenTheDirectoryIsMissing) {
  CallProcedure("fill");
  EXPECT_TRUE(Items().empty());

  // Added out of order, with two files that must not be listed: only the .vxr names count, so bert
  // appears once despite his .lck file. The names are shaped like typed ones, ANNA becoming Anna.
  AddUser("zoe.vxr");
  AddUser("ANNA.vxr");
  AddUser("bert.vxr");
  AddUser("bert.lck");
  AddUser("notes.txt");
  CallProcedure("fill");
  EXPECT_EQ(Items(), (std::vector<std::string>{"Anna", "Bert", "Zoe"}));
  // Qt makes the first item added to an empty combo box current, which would put Anna into the
  // edit field; filling has to leave it blank.
  EXPECT_EQ(Widget()->currentText(), "");

  std::filesystem::remove_all(scratch_ / "users");
  // The list still holds three names here, so an empty result shows that filling clears the old
  // entries even when there is nothing to read.
  CallProcedure("fill");
  EXPECT_TRUE(Items().empty());
}

TEST_F(UserListComboBoxTest, EnterTypesNothingAndRunsTheRoutineOnceWithTheBox) {
  // The order matters: nothing removes a routine once it is set, so the round without one has to
  // come first.
  for (bool routine : {false, true}) {
    SCOPED_TRACE(routine ? "with an Enter routine" : "without an Enter routine");
    if (routine) CallProcedure("withEnterRoutine");
    Normalized("anna");
    const int32_t before = Global("entered");
    QTest::keyClick(Widget(), Qt::Key_Return);
    EXPECT_EQ(Normalized("anna"), "Anna");
    // By default an editable QComboBox adds the typed text to its list on Enter; the box must not
    // do that.
    EXPECT_EQ(Widget()->count(), 0);
    EXPECT_EQ(Global("entered"), before + (routine ? 1 : 0));
    EXPECT_EQ(Global("sender"), routine ? Box() : 0);
  }
  EXPECT_EQ(Stack().Size(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(UserListComboBoxTest, FocusMakesTheBoxTheFocusedControl) {
  CallProcedure("focus");
  EXPECT_TRUE(Global("focused"));
  // focusWidget() names the child that last asked for focus, so the check doesn't depend on the
  // window being active.
  EXPECT_EQ(background.focusWidget(), Widget());
}

TEST_F(UserListComboBoxTest, FocusOfAHiddenOrDisabledBoxRaisesThePlatformError) {
  // Each round has just one obstacle: first hidden but enabled, then visible but disabled. The
  // boxes are cleared each time so that exactly one error is expected per round.
  for (bool hidden : {true, false}) {
    SCOPED_TRACE(hidden ? "hidden" : "disabled");
    Widget()->setVisible(!hidden);
    Widget()->setEnabled(hidden);
    boxes.Clear();
    CallProcedure("focus");
    EXPECT_FALSE(Global("focused")) << "the routine went on after the error";
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    EXPECT_EQ(boxes.MessageBoxes()[0], std::make_pair(plat::BoxKind::Error, std::string(plat::kCannotFocusText)));
  }
}

TEST_F(UserListComboBoxTest, DestroyedByItsOwnEnterRoutineTheBoxGoesWhenTheRoutineReturns) {
  CallProcedure("withSelfDestroyingEnterRoutine");
  const TVxHandle box = Box();
  // A QPointer turns null when its widget is deleted, so it can be tested safely after the box is
  // gone.
  QPointer<QComboBox> widget = Widget();
  QTest::keyClick(widget, Qt::Key_Return);
  EXPECT_EQ(Global("entered"), 1);
  EXPECT_EQ(Manager().Find(box), nullptr);
  // The script object is gone, but the widget is still there: it was in the middle of its own key
  // event when the routine destroyed the box, so it is only hidden and its deletion is left for
  // later.
  ASSERT_FALSE(widget.isNull());
  // isVisibleTo() asks whether the widget itself was hidden, whether or not the background is on
  // screen.
  EXPECT_FALSE(widget->isVisibleTo(&background));
  // Deferred deletions normally wait for an event loop, which the test doesn't run, so they are
  // delivered by hand; the null receiver means for all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(UserListComboBoxTest, SceneChangeTakesTheBoxAway) {
  QPointer<QComboBox> widget = Widget();
  // The widget goes the same way as after a destroy from the script: hidden at once, deleted with
  // the deferred events.
  Manager().DestroySceneObjects();
  EXPECT_EQ(Manager().Find(Box()), nullptr);
  EXPECT_FALSE(widget->isVisibleTo(&background));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
}

// Every message that the protocol declares for the class, sent with arguments of its declared
// kinds: each handler pops and pushes exactly what it declares.
TEST_F(UserListComboBoxTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const int sent = WalkMessages(Box(), C::kClass, "");
  EXPECT_EQ(sent, 8);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), 0);
}

}  // namespace
}  // namespace vx::test
