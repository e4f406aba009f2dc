// Routine references: each callback kind as the engine calls it, and the compiler's check that
// a routine matches the kind it is given for.

#include <gtest/gtest.h>

#include <string>

#include "tools/vxc/snippet_world.h"

namespace vxc::test {
namespace {

// Each snippet registers or stores routine references, and the test then plays the engine: it
// fires an event on a fake object, or runs the routine itself, and reads the script's globals to
// see which arguments arrived. Besides the values, the tests watch two balances: the stack must
// return to its earlier height and the number of live String objects must not change, since a
// callback consumes its own arguments. The mismatch table covers the other side, where the
// compiler refuses a routine whose signature does not fit the callback kind. The final test
// generates its snippet from the protocol file, so a newly declared kind is covered without a new
// case.
TEST(Callbacks, SceneAndValueRoutinesThroughCallProc) {
  SnippetWorld world(R"(
    var int phase;
    proc scene(int p) { phase = p; }
    proc run() { sys.callProc(&scene, 7); })");
  ASSERT_TRUE(world.Compiled());
  world.CallProcedure("run");
  EXPECT_EQ(world.Global("phase"), 7);
}

TEST(Callbacks, KeyRoutinesReceiveZeroKeyAndShift) {
  // main sets first to -1 so that the 0 passed as the first argument can be told from a variable
  // that was not written.
  SnippetWorld world(R"(
    var int first;
    var int key;
    var int shift;
    proc onKey(int none, int k, int s) { first = none; key = k; shift = s; }
    proc main() { first = -1; sys.setKeyHandler(&onKey); })");
  ASSERT_TRUE(world.Compiled());
  const int32_t height = world.Stack().Size();
  world.System().FireKey(65, 4);
  // All three arguments must be gone, whatever the height was before the event.
  EXPECT_EQ(world.Stack().Size(), height);
  EXPECT_EQ(world.Global("first"), 0);
  EXPECT_EQ(world.Global("key"), 65);
  EXPECT_EQ(world.Global("shift"), 4);
}

TEST(Callbacks, SpriteRoutinesReceiveTheirSpriteFirst) {
  // onClick both stores its sprite and moves it by one, so the handle passed in is proved usable
  // as well as correct. clickRoutineIsSet reads the reference back and compares it with &onClick.
  SnippetWorld world(R"(
    var Sprite sprite;
    var Sprite clicked;
    var int[4] mouse;
    proc onClick(Sprite s) { clicked = s; s.setLeft(s.getLeft() + 1); }
    proc onMouseDown(Sprite s, int button, int shift, int x, int y) {
      mouse[0] = button; mouse[1] = shift; mouse[2] = x; mouse[3] = y;
    }
    func bool clickRoutineIsSet() { return sprite.getClickRoutine() == &onClick; }
    proc main() {
      sprite = sys.createSprite();
      sprite.setClickRoutine(&onClick);
      sprite.setMouseDownRoutine(&onMouseDown);
    })");
  ASSERT_TRUE(world.Compiled());
  // The global holds a handle as a plain integer; the cast turns it back into one to find the fake
  // object behind it.
  auto& sprite = world.Object<FakeSprite>(static_cast<vx::TVxHandle>(world.Global("sprite")));
  sprite.FireClick();
  sprite.FireClick();
  // The four values differ, so two swapped arguments would show up in the mouse array.
  sprite.FireMouseDown(1, 8, 30, 40);
  EXPECT_EQ(world.Global("clicked"), static_cast<int32_t>(sprite.Handle()));
  // Two clicks, each adding 1 to a left edge that starts at 0.
  EXPECT_EQ(sprite.left, 2);
  EXPECT_EQ(world.Global("mouse", 0), 1);
  EXPECT_EQ(world.Global("mouse", 1), 8);
  EXPECT_EQ(world.Global("mouse", 2), 30);
  EXPECT_EQ(world.Global("mouse", 3), 40);
  EXPECT_EQ(world.CallFunction("clickRoutineIsSet"), 1);
  EXPECT_EQ(world.Stack().Size(), 0);
}

TEST(Callbacks, TimerTicks) {
  // Ticks are counted only when the handle passed in equals the stored one, so a wrong argument
  // would leave the count at 0.
  SnippetWorld world(R"(
    var Timer timer;
    var int ticks;
    proc onTick(Timer t) { if (t == timer) ticks++; }
    proc main() { timer = sys.createTimer(); timer.setTickRoutine(&onTick); })");
  ASSERT_TRUE(world.Compiled());
  auto& timer = world.Object<FakeTimer>(static_cast<vx::TVxHandle>(world.Global("timer")));
  timer.FireTick();
  timer.FireTick();
  EXPECT_EQ(world.Global("ticks"), 2);
}

// Routines that receive strings consume them like any routine with str parameters.
TEST(Callbacks, HotSpotAndWordRoutinesConsumeTheirStrings) {
  SnippetWorld world(R"(
    var str seen;
    var HtmlViewer viewer;
    var Crossword crossword;
    proc onHotSpot(HtmlViewer v, str source) { seen = source; }
    proc onWord(Crossword c, str word, str cue) { seen = word + "=" + cue; }
    proc main() {
      viewer = sys.createHtmlViewer();
      viewer.setHotSpotRoutine(&onHotSpot);
      crossword = sys.createCrossword();
      crossword.setWordRoutine(&onWord);
    })");
  ASSERT_TRUE(world.Compiled());
  // Taken after the setup and before the events, so it already includes the String held by seen.
  // Later assignments change that text without adding an object.
  const int strings = world.LiveStrings();
  world.Object<FakeHtmlViewer>(static_cast<vx::TVxHandle>(world.Global("viewer")))
      .FireHotSpot("spot");
  EXPECT_EQ(world.TextOf(static_cast<vx::TVxHandle>(world.Global("seen"))), "spot");
  world.Object<FakeCrossword>(static_cast<vx::TVxHandle>(world.Global("crossword")))
      .FireWordChanged("CAT", "a pet");
  EXPECT_EQ(world.TextOf(static_cast<vx::TVxHandle>(world.Global("seen"))), "CAT=a pet");
  // The three argument strings and the intermediates of word + "=" + cue must all have been
  // released.
  EXPECT_EQ(world.LiveStrings(), strings);
  EXPECT_EQ(world.Stack().Size(), 0);
}

TEST(Callbacks, RoutineValuesLiveInGlobalsAndTables) {
  // The routines ignore their argument and leave a different mark, so last tells which one ran.
  // chosen starts at &two, and element 0 of the table is &one, so the second call must change last
  // from 2 to 1.
  SnippetWorld world(R"(
    var int last;
    proc one(int v) { last = 1; }
    proc two(int v) { last = 2; }
    var routine<Value> chosen = &two;
    table routine<Value> kRoutines = { &one, &two };
    proc runChosen() { sys.callProc(chosen, 0); }
    proc runFromTable(int i) { sys.callProc(kRoutines[i], 0); }
    func bool isNull() { return chosen == null; }
    proc clear() { chosen = null; })");
  ASSERT_TRUE(world.Compiled());
  world.CallProcedure("runChosen");
  EXPECT_EQ(world.Global("last"), 2);
  world.CallProcedure("runFromTable", {0});
  EXPECT_EQ(world.Global("last"), 1);
  EXPECT_EQ(world.CallFunction("isNull"), 0);
  world.CallProcedure("clear");
  EXPECT_EQ(world.CallFunction("isNull"), 1);
  // A null routine reference is stored as 0.
  EXPECT_EQ(world.Global("chosen"), 0);
}

struct MismatchCase {
  const char* name;
  // The column in the expected error counts from the start of the line inside this text, so
  // changing spaces or names here moves it.
  const char* source;
  const char* error;
};

// The position is that of the argument, not of the call: in the first row sys starts at column 12
// and &h at column 30. A function is refused even when its parameters fit, because a callback must
// be a proc. Two routine variables are compared by kind, so routine<Key> does not pass for
// routine<Value>.
const MismatchCase kMismatches[] = {
    {"TooFewParameters", "proc h() {}\nproc m() { sys.setKeyHandler(&h); }",
     "snippet.vxs:2:30: routine 'h' does not match callback kind Key (proc(int, int, int))"},
    {"WrongParameterKind", "proc h(str s) {}\nproc m() { sys.callProc(&h, 0); }",
     "snippet.vxs:2:25: routine 'h' does not match callback kind Value (proc(int))"},
    {"AFunction", "func int h(int v) { return v; }\nproc m() { sys.callProc(&h, 0); }",
     "snippet.vxs:2:25: routine 'h' does not match callback kind Value (proc(int))"},
    {"AnotherClass", "proc h(Timer t) {}\nproc m() { var Sprite s; s.setClickRoutine(&h); }",
     "snippet.vxs:2:44: routine 'h' does not match callback kind SpriteEvent (proc(Sprite))"},
    {"DifferentKinds", "var routine<Key> k;\nproc m() { sys.callProc(k, 0); }",
     "snippet.vxs:2:25: argument 1 (handler) of 'System.callProc' must be routine<Value>, not "
     "routine<Key>"},
    {"WithoutAmpersand", "proc h(int v) {}\nproc m() { sys.callProc(h, 0); }",
     "snippet.vxs:2:25: write &h to refer to routine 'h'"},
    {"CommandHandlerOfInt",
     "var StringList l;\nproc h(int x) {}\nproc m() { l.addCommand(\"a\", &h); }",
     "snippet.vxs:3:30: routine 'h' does not match callback kind Command (proc(Object))"},
};

class CallbackMismatchTest : public ::testing::TestWithParam<MismatchCase> {};

TEST_P(CallbackMismatchTest, IsACompileError) {
  // CompileErrorOf gives an empty string when the source compiles, so a mismatch that is let
  // through fails here as well.
  EXPECT_EQ(CompileErrorOf(GetParam().source), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, CallbackMismatchTest, ::testing::ValuesIn(kMismatches),
                         [](const auto& info) { return std::string(info.param.name); });

// A command handler may name the class of the object it knows it is bound to.
TEST(Callbacks, CommandHandlersMayNameTheirClass) {
  // The Command kind is declared with Object, and a handler may narrow that to Sprite. An int
  // parameter is still refused, as the table above shows.
  EXPECT_EQ(CompileErrorOf(
                "var StringList l;\nproc h(Sprite s) {}\nproc m() { l.addCommand(\"a\", &h); }"),
            "");
}

}  // namespace
}  // namespace vxc::test

namespace vxc::test {
namespace {

// Every callback kind of the protocol, run as the engine runs it: the values of the kind pushed
// (a new String object for each str), then the routine. A routine of the kind consumes them.
TEST(Callbacks, EveryKindTakesWhatTheEngineGives) {
  CompileInput input;
  input.files = {VXC_PROTOCOL_PATH};
  // Analysed alone, to get the list of callback kinds; the result stays alive because the loop
  // further down walks the same list again.
  const auto protocolOnly = Analyse(input);
  std::string source = "var int calls;\nvar str texts;\n";
  // Writes one procedure and one routine variable for each kind. For Key this gives "proc
  // onKey(int p0, int p1, int p2) { calls++; }" and "var routine<Key> theKey = &onKey;".
  for (const auto& kind : protocolOnly->program.callbacks) {
    std::string params, body;
    for (size_t i = 0; i < kind->params.size(); ++i) {
      params += (i ? ", " : "") + kind->params[i].type.Name() + " p" + std::to_string(i);
      // Appending each str parameter to texts makes both its content and its order visible
      // afterwards.
      if (kind->params[i].type.Is(TypeKind::Str)) body += " texts += p" + std::to_string(i) + ";";
    }
    source += "proc on" + kind->name + "(" + params + ") { calls++;" + body + " }\n";
    source += "var routine<" + kind->name + "> the" + kind->name + " = &on" + kind->name + ";\n";
  }
  SnippetWorld world(source);
  ASSERT_TRUE(world.Compiled());
  int expectedCalls = 0;
  std::string expectedTexts;
  for (const auto& kind : protocolOnly->program.callbacks) {
    SCOPED_TRACE(kind->name);
    // Counted before the arguments are created, so the strings pushed below must be gone again by
    // the time of the check.
    const int strings = world.LiveStrings();
    for (const Param& param : kind->params) {
      if (param.type.Is(TypeKind::Str)) {
        // The parameter's own name serves as its text, which makes exchanged strings recognisable
        // in most kinds.
        world.Stack().Push(static_cast<int32_t>(world.NewString(param.name)));
        expectedTexts += param.name;
      } else {
        // An arbitrary number will do even where the parameter is an object, because the generated
        // bodies use only their str parameters.
        world.Stack().Push(7);
      }
    }
    // The routine variable's value is the code address, so it can be run directly.
    world.Processor().Run(world.Global("the" + kind->name));
    EXPECT_EQ(world.Stack().Size(), 0);
    EXPECT_EQ(world.LiveStrings(), strings);
    EXPECT_EQ(world.Global("calls"), ++expectedCalls);
  }
  // texts grows over all kinds in turn, so a single comparison at the end covers every string
  // passed.
  EXPECT_EQ(world.TextOf(static_cast<vx::TVxHandle>(world.Global("texts"))), expectedTexts);
}

}  // namespace
}  // namespace vxc::test
