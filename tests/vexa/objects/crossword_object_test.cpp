// The crossword object (class 23) as the course program drives it: made by the System object on
// the scene background, its load with the failures that keep the shown crossword, the word
// routine with the word and its cue, the solved check, focus, and the message walk.

#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cr/crossword_view.h"
#include "ka/debug.h"
#include "platform/gui/control_focus.h"
#include "sprite_world.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/core/debug_log.h"
#include "vexa/objects/classes/crossword_object.h"
#include "vexa/objects/protocol.h"

namespace vx::test {
namespace {

using C = protocol::Crossword;

constexpr std::string_view kCrosswordProgram = R"(
  var Crossword crossword;
  var int words;
  var str lastWord;
  var str lastCue;
  var bool loaded;
  proc onWord(Crossword c, str word, str cue) { words++; lastWord = word; lastCue = cue; }
  proc failOnWord(Crossword c, str word, str cue) { words++; sys.strToInt("x"); }
  proc destroyOnWord(Crossword c, str word, str cue) { words++; destroy(c); }
  proc main() { crossword = sys.createCrossword(); }
  proc load(str name) { loaded = false; crossword.load(name); loaded = true; }
  func str word() { return lastWord; }
  func str cue() { return lastCue; }
  proc watchWords() { crossword.setWordRoutine(&onWord); }
  proc failOnWords() { crossword.setWordRoutine(&failOnWord); }
  proc destroyOnWords() { crossword.setWordRoutine(&destroyOnWord); }
  proc place(int left, int top) { crossword.setPosition(left, top); }
  proc focus() { crossword.focus(); }
  func bool solved() { return crossword.isSolved(); }
  func int cues() { return crossword.getCueCount(); }
)";

// One word across to fill, one given word down, and their cues.
constexpr std::string_view kTwoWords = "[grid]\r\nab\r\n.C\r\n[cues]\r\nAB=first\r\nBC=down\r\n";

class CrosswordObjectTest : public SpriteWorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(std::string(kCrosswordProgram)));
    WriteMediaFile("two.cw", kTwoWords);
  }

  TVxHandle Crossword() { return Global("crossword"); }
  cr::TCrCrosswordView* View() const { return background.findChild<cr::TCrCrosswordView*>(); }
  void LoadCrossword(std::string_view name) { CallProcedure("load", {NewString(name)}); }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const auto& [kind, text] : boxes.MessageBoxes()) texts.push_back(text);
    return texts;
  }
};

TEST_F(CrosswordObjectTest, SystemMessageMakesASceneScopedViewWithTabStopOnTheBackground) {
  const TVxObject* crossword = Manager().Find(Crossword());
  ASSERT_NE(crossword, nullptr);
  EXPECT_EQ(crossword->ClassIndex(), TVxCrosswordObject::kClassIndex);
  EXPECT_TRUE(crossword->SceneScoped());
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(View()->parentWidget(), &background);
  EXPECT_EQ(View()->focusPolicy(), Qt::TabFocus);
  CallProcedure("place", {30, 12});
  EXPECT_EQ(View()->pos(), QPoint(30, 12));
}

TEST_F(CrosswordObjectTest, SolvedIsFalseUntilACrosswordIsLoadedAndTrueOnceFilledRight) {
  EXPECT_FALSE(CallFunction("solved")) << "the default crossword is not the scene's";
  EXPECT_EQ(CallFunction("cues"), 0);
  LoadCrossword("two.cw");
  EXPECT_EQ(CallFunction("cues"), 2);
  EXPECT_FALSE(CallFunction("solved"));
  CallProcedure("focus");
  EXPECT_EQ(background.focusWidget(), View());
  QTest::keyClicks(View(), "ab");
  EXPECT_TRUE(CallFunction("solved"));
}

TEST_F(CrosswordObjectTest, TheWordRoutineReceivesTheWordAndItsCueAsTextsItConsumes) {
  const int strings = LiveObjects(protocol::String::kClass);
  CallProcedure("watchWords");
  LoadCrossword("two.cw");
  EXPECT_EQ(Global("words"), 1);
  EXPECT_EQ(TakeText(CallFunction("word")), "AB");
  EXPECT_EQ(TakeText(CallFunction("cue")), "first");
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
  EXPECT_TRUE(boxes.Boxes().empty());
}

// Each failing load leaves the crossword shown before it and frees the data it read (the
// sanitizer build sees a leak or a second free).
TEST_F(CrosswordObjectTest, AFailingLoadKeepsTheShownCrosswordAndFreesTheNewDataOnce) {
  const struct {
    const char* name;
    std::string text;
    std::string error;
  } rows[] = {
      {"bad format", "[grid]\r\n", "Assertion failure (CrData, line 134)"},
      {"too large to show", "[grid]\r\n" + std::string(400, 'a') + "\r\n", "The crossword is too large to show: "},
      {"missing resource", "", "Resource \"missing.cw\" not found"},
  };
  LoadCrossword("two.cw");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string name = row.text.empty() ? "missing.cw" : std::string(row.name) + ".cw";
    if (!row.text.empty()) WriteMediaFile(name, row.text);
    boxes.Clear();
    CallProcedure("load", {NewString(name)});
    EXPECT_FALSE(Global("loaded")) << "the routine went on after the error";
    ASSERT_EQ(boxes.MessageBoxes().size(), 1u);
    const std::string error = boxes.MessageBoxes()[0].second;
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
    EXPECT_EQ(CallFunction("cues"), 2) << "the old crossword stays";
  }
}

// The view owns the data from the hand-over on: a word routine that fails there shows its error
// and leaves the new crossword in place, never freed by the load.
TEST_F(CrosswordObjectTest, AWordRoutineFailingInsideTheLoadLeavesTheNewCrosswordInPlace) {
  CallProcedure("failOnWords");
  LoadCrossword("two.cw");
  EXPECT_EQ(Global("words"), 1);
  EXPECT_EQ(ErrorTexts().size(), 1u);
  EXPECT_TRUE(Global("loaded"));
  EXPECT_EQ(CallFunction("cues"), 2);
  EXPECT_EQ(View()->CurrentWord(), "AB");
}

// The clipped area loads; the developer finds the notice in the debug log.
TEST_F(CrosswordObjectTest, AnEmphasizedAreaReachingOutsideTheGridIsClippedWithANoticeInTheDebugLog) {
  vexa_test::ScratchDirectory state;
  const vexa_test::ScopedEnvironment stateHome("XDG_STATE_HOME", state.Path());
  ka::SetDeveloperModeForTesting(true);
  WriteMediaFile("wide.cw", "[grid]\r\nab\r\n[emphasize]\r\n1,0,5,1\r\n");
  LoadCrossword("wide.cw");
  ka::SetDeveloperModeForTesting(std::nullopt);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(View()->Data().Grid().GetCell(1, 0).Emphasized);
  const std::string log = vexa_test::ReadWholeFile(DebugLogPath());
  EXPECT_NE(log.find(cr::EmphasizeAreaClippedText("1,0,5,1", 2, 1)), std::string::npos) << log;
}

TEST_F(CrosswordObjectTest, AWordRoutineThatDestroysTheCrosswordInsideTheLoadEndsItThere) {
  const TVxHandle crossword = Crossword();
  CallProcedure("destroyOnWords");
  LoadCrossword("two.cw");
  EXPECT_EQ(Global("words"), 1);
  EXPECT_TRUE(Global("loaded"));
  EXPECT_EQ(Manager().Find(crossword), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CrosswordObjectTest, FocusOfAHiddenViewRaisesThePlatformError) {
  View()->hide();
  CallProcedure("focus");
  ASSERT_EQ(ErrorTexts().size(), 1u);
  EXPECT_EQ(ErrorTexts()[0], plat::kCannotFocusText);
}

TEST_F(CrosswordObjectTest, EveryHandlerTakesAndGivesWhatItsDeclarationSays) {
  const int strings = LiveObjects(protocol::String::kClass);
  const int sent = WalkMessages(Crossword(), C::kClass, "two.cw");
  EXPECT_EQ(sent, 7);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_EQ(LiveObjects(protocol::String::kClass), strings);
}

}  // namespace
}  // namespace vx::test
