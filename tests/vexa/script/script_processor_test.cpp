// The scene-script interpreter on its own: scripts as small texts, commands recorded by a
// native command event, error boxes recorded by the test dialogs.

#include "vexa/script/script_processor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ka/assertion.h"
#include "ka/base/text_lines.h"
#include "ka/debug.h"
#include "platform/fs/file_system.h"
#include "platform/ini/ini_file.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/core/split_params.h"
#include "vexa/res/app_vars.h"
#include "vexa/vm/bytecode_guard.h"

namespace vx {
namespace {

// Handler numbers handed back by the command event. The fixture uses them as keys into its
// actions, so commands that need different actions need different numbers.
constexpr int32_t kSay = 10;
constexpr int32_t kEcho = 11;
constexpr int32_t kJump = 12;
constexpr int32_t kInt = 13;
constexpr int32_t kBool = 14;
constexpr int32_t kStr = 15;
constexpr int32_t kShow = 20;
constexpr int32_t kMove = 21;

// Position of the "Box" class in the registration order. Classes are registered by consecutive
// index, so it has to follow the class at index 0.
constexpr int32_t kBoxClass = 1;
// Not zero, since the recorder writes a handle only when it differs from zero; a call on the
// object thus ends in "@4242".
constexpr int32_t kBoxHandle = 4242;

// The box text of an error on a line of a file, with the reason in brackets.
std::string FileError(std::string_view file, int line, std::string_view text, std::string_view message) {
  std::string box = "Error in file \"" + std::string(file) + "\" line " + std::to_string(line) +
                    ":\r\n\r\n" + std::string(text);
  // Some errors, such as a comparison with something that is not a number, have no reason; their
  // box ends with the line's text.
  if (!message.empty()) box += "\r\n\r\n(" + std::string(message) + ".)";
  return box;
}

class ScriptProcessorTest : public ::testing::Test {
 protected:
  // Hands over a way to reach the store, not the store itself, so a test can replace userStore
  // while the processor lives on.
  ScriptProcessorTest() : processor([this]() -> TVxReg& { return *userStore; }) {
    // The call is recorded before its action runs. When an action starts a nested run, the outer
    // command therefore comes first in calls; when it throws, the call is recorded all the same.
    processor.SetOnCommand([this](TVxScriptProcessor& sender, int32_t handler, int32_t handle) {
      EXPECT_EQ(&sender, &processor);
      std::string call = sender.CurrentObjectId().empty() ? "" : sender.CurrentObjectId() + ".";
      call += sender.CurrentCommand();
      for (const std::string& param : sender.Params()) call += " " + param;
      if (handle != 0) call += " @" + std::to_string(handle);
      calls.push_back(call);
      if (auto action = actions.find(handler); action != actions.end()) action->second();
    });
    processor.SetOnWarning([this](const std::string& text) { warnings.push_back(text); });
    // Index 0 holds the commands written without an object id. "logMsg" and "debugMsg" share the
    // number of "say" because the tests care about their names, not about an action.
    processor.RegisterScriptClass(0, "", {{"say ?text ?more", kSay},
                                          {"echo text...", kEcho},
                                          {"jump label", kJump},
                                          {"int n", kInt},
                                          {"bool flag", kBool},
                                          {"str ?text", kStr},
                                          {"logMsg text", kSay},
                                          {"debugMsg text", kSay}});
    processor.RegisterScriptClass(kBoxClass, "Box", {{"show", kShow}, {"move x y", kMove}});
    // Re-enters the processor from inside its own command event. The nested-run tests rest on
    // this.
    actions[kJump] = [this] { processor.RunFromLabel(processor.GetParamStr(1)); };
    // Switches off the checks made while loading, so that flow tests can use scripts those would
    // reject or warn about. Fixtures that need them switch them on in their own constructor, which
    // runs after this one.
    ka::SetDeveloperModeForTesting(false);
  }
  // Withdraws the override so that it does not reach tests in other fixtures.
  ~ScriptProcessorTest() override { ka::SetDeveloperModeForTesting(std::nullopt); }

  void Load(std::string_view text, std::string_view name = "main.sce") {
    processor.LoadScript(ka::SplitTextLines(text), name);
  }

  // Loads and runs; false when a script error stopped it.
  bool RunScript(std::string_view text, std::string_view name = "main.sce") {
    // Only a script error counts as false. Other exceptions, such as the tokenizer's, pass through
    // and fail the test.
    try {
      Load(text, name);
      processor.Run();
      return true;
    } catch (const ESilentAbort&) {
      return false;
    }
  }

  // Runs the action, which must end in a script error, and gives the error box's text.
  std::string ErrorOf(const std::function<void()>& action) {
    // The count taken beforehand lets one test call this several times and still demand exactly
    // one new box per error.
    const size_t before = dialogs.Boxes().size();
    try {
      action();
      ADD_FAILURE() << "no script error";
      return {};
    } catch (const ESilentAbort&) {
      EXPECT_FALSE(processor.GetRunning());
      EXPECT_EQ(dialogs.Boxes().size(), before + 1);
      // Leaves early when the count is wrong, because back() on an empty list would be undefined.
      if (dialogs.Boxes().size() != before + 1) return {};
      EXPECT_EQ(dialogs.Boxes().back().kind, plat::BoxKind::Error);
      return dialogs.Boxes().back().text;
    }
  }

  plat::RecordingDialogs dialogs;
  // Declared after dialogs, so it is destroyed first and the recorder outlives its installation.
  plat::ScopedDialogs installed{dialogs};
  std::unique_ptr<TVxReg> userStore = std::make_unique<TVxReg>();
  TVxScriptProcessor processor;
  std::vector<std::string> calls;
  std::vector<std::string> warnings;
  // Keyed by handler number. A command without an entry is just recorded.
  std::map<int32_t, std::function<void()>> actions;
};

struct FlowCase {
  const char* name;
  const char* script;
  std::vector<std::string> calls;
  const char* error;  // the box text, empty when the script ends normally
};

class ScriptFlow : public ScriptProcessorTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ScriptFlow, RunsTheExpectedCommands) {
  // Binding does not look at the class, so "ghost" can be bound to the unregistered index 7. The
  // error comes when a command is sent to it.
  processor.AddScriptObject("box", kBoxClass, kBoxHandle);
  processor.AddScriptObject("ghost", 7, 1);
  const bool ended = RunScript(GetParam().script);
  EXPECT_EQ(calls, GetParam().calls);
  const std::string error = GetParam().error;
  EXPECT_EQ(ended, error.empty());
  EXPECT_FALSE(processor.GetRunning());
  if (error.empty()) {
    EXPECT_TRUE(dialogs.Boxes().empty());
    // A script that ended normally has no next line; -1 stands for that.
    EXPECT_EQ(processor.NextLine(), -1);
  } else {
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    EXPECT_EQ(dialogs.Boxes()[0].kind, plat::BoxKind::Error);
    EXPECT_EQ(dialogs.Boxes()[0].text, error);
  }
}

// In "CallReturnsAtEnd" the first END in the subroutine goes back behind the first call, the
// second behind the second call, and the END after "say done" stops the script. "=" and "<>"
// compare texts, so 10 = 10.0 does not jump, while "<=" compares numbers, so -2 <= -2.0 does. A
// "?" skips the line when the object is not bound, and error texts show the line without it.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptFlow,
    ::testing::Values(
        FlowCase{"OnlyCommentsAndLabels", "//!type JI3\n:start\n\n// nothing\n:other", {}, ""},
        FlowCase{"CommandsInOrder", "say hello\nsay \"two words\" `and more`\nsay", {"say hello", "say two words and more", "say"}, ""},
        FlowCase{"GotoFindsALabelInOtherCase", "goto Start\nsay skipped\n:start\nsay reached", {"say reached"}, ""},
        FlowCase{"GotoFindsTheFirstOfTwoLabels", "goto twice\n:twice\nsay first\nEND\n:TWICE\nsay second",
                 {"say first"}, ""},
        FlowCase{"CallReturnsAtEnd", "call sub\ncall sub\nsay done\nEND\n:sub\nsay in\nEND",
                 {"say in", "say in", "say done"}, ""},
        FlowCase{"NestedCall", "call one\nEND\n:one\ncall two\nEND\n:two\nEND", {},
                 "Error in file \"main.sce\" line 4:\r\n\r\ncall two\r\n\r\n(Calls may not be nested (only one call may be active at a time).)"},
        FlowCase{"GotoIfNumbersDoNotJump", "gotoIf 10 < 9 yes\nsay no\nEND\n:yes\nsay yes", {"say no"}, ""},
        FlowCase{"GotoIfTextEqualityIsExact", "gotoIf 10 = 10.0 yes\nsay no\nEND\n:yes\nsay yes", {"say no"}, ""},
        FlowCase{"GotoIfFloatWithPoint", "gotoIf 1.5 > 1 yes\nsay no\nEND\n:yes\nsay yes", {"say yes"}, ""},
        FlowCase{"GotoIfHexNumber", "gotoIf $10 >= 16 yes\nsay no\nEND\n:yes\nsay yes", {"say yes"}, ""},
        FlowCase{"GotoIfLessOrEqual", "gotoIf -2 <= -2.0 yes\nsay no\nEND\n:yes\nsay yes", {"say yes"}, ""},
        FlowCase{"GotoIfDifferentTexts", "gotoIf abc <> abd yes\nsay no\nEND\n:yes\nsay yes", {"say yes"}, ""},
        FlowCase{"GotoIfSameTextsDoNotDiffer", "gotoIf abc <> abc yes\nsay no", {"say no"}, ""},
        FlowCase{"GotoIfNotANumber", "gotoIf x < 1 yes\n:yes", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\ngotoIf x < 1 yes"},
        FlowCase{"GotoIfUnknownOperator", "gotoIf 1 == 1 yes\n:yes", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\ngotoIf 1 == 1 yes"},
        FlowCase{"GotoIfCountChecked", "gotoIf 1 = 1", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\ngotoIf 1 = 1\r\n\r\n(Too few parameters; 3 found, total of 4 required.)"},
        FlowCase{"EndTakesNoParameters", "END now", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nEND now\r\n\r\n(Too many parameters; 1 found, total of 0 allowed.)"},
        FlowCase{"FlowWordsKeepTheirCase", "Goto x", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nGoto x\r\n\r\n(Unknown command \"Goto\".)"},
        FlowCase{"EmptyLabel", "say a\ngoto \"\"", {"say a"},
                 "Error in file \"main.sce\" line 2:\r\n\r\ngoto \"\"\r\n\r\n(Label \"\" not found.)"},
        FlowCase{"LabelWithColon", "goto :start\n:start", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\ngoto :start\r\n\r\n(Invalid label \":start\" (label contains illegal characters).)"},
        FlowCase{"MissingLabel", "goto nowhere", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\ngoto nowhere\r\n\r\n(Label \"nowhere\" not found.)"},
        FlowCase{"BoundObject", "box.show\nbox.move 1 2", {"box.show @4242", "box.move 1 2 @4242"}, ""},
        FlowCase{"DesignatedUnboundIsSkipped", "?lid.show\nsay after", {"say after"}, ""},
        FlowCase{"DesignatedBoundRuns", "?box.show", {"box.show @4242"}, ""},
        FlowCase{"DesignatorWithoutObject", "?say x", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nsay x\r\n\r\n(\"?\"-designator can only be used with object ID.)"},
        FlowCase{"LeadingBlank", "say a\n say b", {"say a"},
                 "Error in file \"main.sce\" line 2:\r\n\r\n say b\r\n\r\n(Line must not contain preceding whitespace.)"},
        FlowCase{"LeadingTab", "\tsay b", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\n\tsay b\r\n\r\n(Line must not contain preceding whitespace.)"},
        FlowCase{"BlanksOnly", "   ", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\n   \r\n\r\n(Line must not contain preceding whitespace.)"},
        FlowCase{"ObjectIdMissing", ".show", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\n.show\r\n\r\n(Object ID is missing.)"},
        FlowCase{"ObjectIdMissingAfterDesignator", "?.show", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\n.show\r\n\r\n(Object ID is missing.)"},
        FlowCase{"ObjectNotBound", "lid.show", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nlid.show\r\n\r\n(Object with ID \"lid\" not found.)"},
        FlowCase{"ObjectIdsKeepTheirCase", "Box.show", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nBox.show\r\n\r\n(Object with ID \"Box\" not found.)"},
        FlowCase{"ClassNotRegistered", "ghost.show", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nghost.show\r\n\r\n(Class with index 7 not found.)"},
        FlowCase{"UnknownCommand", "shout loud", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nshout loud\r\n\r\n(Unknown command \"shout\".)"},
        FlowCase{"CommandOfAnotherClass", "box.say x", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nbox.say x\r\n\r\n(Unknown command \"say\".)"},
        FlowCase{"ParameterCountChecked", "box.move 1", {},
                 "Error in file \"main.sce\" line 1:\r\n\r\nbox.move 1\r\n\r\n(Too few parameters; 1 found, total of 2 required.)"}),
    [](const auto& info) { return info.param.name; });

struct MacroCase {
  const char* name;
  const char* line;
  std::vector<std::string> calls;  // empty: "Error in macro"
};

class ScriptMacros : public ScriptProcessorTest, public ::testing::WithParamInterface<MacroCase> {
 protected:
  void SetUp() override {
    processor.SetSceneVar("name", "Anna");
    processor.SetSceneVar("key", "name");
    // The two halves join to "%@sceneVar[name]", a complete macro that exists only after both
    // values have been inserted.
    processor.SetSceneVar("left", "%@sce");
    processor.SetSceneVar("right", "neVar[name]");
    processor.SetSceneVar("macro", "%@sceneVar[key]");
    processor.SetSceneVar("at", "@sceneVar[name]");
    processor.SetSceneVar("obj", "box");
    processor.SetSceneVar("brackets", "[name]");
    processor.SetUserVar("level", "3");
    // Application variables are shared by the whole process and outlast the fixture, hence a name
    // that other tests do not use.
    processor.SetAppVar("macroTestApp", "shared");
    processor.AddScriptObject("box", kBoxClass, kBoxHandle);
  }
};

// An empty list of calls stands for failure here: the run must stop with a single box whose reason
// is the macro error.
TEST_P(ScriptMacros, ExpandRightToLeftAndNeverAgain) {
  const bool ended = RunScript(GetParam().line);
  EXPECT_EQ(calls, GetParam().calls);
  if (GetParam().calls.empty()) {
    EXPECT_FALSE(ended);
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    // Compares just the end of the text; the reason is the same for each failing line.
    EXPECT_TRUE(dialogs.Boxes()[0].text.ends_with("\r\n\r\n(Error in macro.)")) << dialogs.Boxes()[0].text;
  } else {
    EXPECT_TRUE(ended);
  }
}

// In "InnerMacroNamesTheOuter" the rightmost macro goes first: "%@sceneVar[key]" becomes "name",
// which leaves "%@sceneVar[name]" and then "Anna". Expansion comes before the line is taken apart,
// so a value can supply the object id of "box.show" or stand as a parameter of its own.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptMacros,
    ::testing::Values(
        MacroCase{"SceneVar", "echo %@sceneVar[name]", {"echo Anna"}},
        MacroCase{"UserVar", "echo %@userVar[level]", {"echo 3"}},
        MacroCase{"AppVar", "echo %@appVar[macroTestApp]", {"echo shared"}},
        MacroCase{"UnsetIsEmpty", "echo x%@sceneVar[nothing]y", {"echo xy"}},
        MacroCase{"SeveralInOneParameter", "echo %@sceneVar[name]+%@userVar[level]", {"echo Anna+3"}},
        MacroCase{"InnerMacroNamesTheOuter", "echo %@sceneVar[%@sceneVar[key]]", {"echo Anna"}},
        // The right value is inserted first; the left one then completes a macro text that
        // is not expanded.
        MacroCase{"RightToLeft", "echo %@sceneVar[left]%@sceneVar[right]", {"echo %@sceneVar[name]"}},
        // A value can close a macro on its left, though never open one.
        MacroCase{"ValueGivesTheBracketsOfAMacroOnItsLeft", "echo %@sceneVar%@sceneVar[brackets]", {"echo Anna"}},
        MacroCase{"ValueHoldingAMacro", "echo %@sceneVar[macro]", {"echo %@sceneVar[key]"}},
        MacroCase{"PercentBeforeAValueStartingWithAt", "echo %%@sceneVar[at]", {"echo %@sceneVar[name]"}},
        MacroCase{"BuildsAnObjectId", "%@sceneVar[obj].show", {"box.show @4242"}},
        MacroCase{"ValueSplitsIntoParameters", "say %@sceneVar[right] %@sceneVar[name]", {"say neVar[name] Anna"}},
        MacroCase{"ClosingBracketMissing", "echo %@sceneVar[name", {}},
        MacroCase{"OpeningBracketMissing", "echo %@sceneVar", {}},
        MacroCase{"ScopeInOtherCase", "echo %@SceneVar[name]", {}},
        MacroCase{"UnknownScope", "echo %@localVar[name]", {}}),
    [](const auto& info) { return info.param.name; });

// The whitespace rule applies to the expanded line. The source starts with "%", but the value puts
// a blank in front, and the box shows the line as expanded.
TEST_F(ScriptProcessorTest, AMacroValueThatBeginsWithABlankIsTheWhitespaceError) {
  processor.SetSceneVar("blank", " ");
  EXPECT_EQ(ErrorOf([&] {
              Load("%@sceneVar[blank]say x");
              processor.Run();
            }),
            FileError("main.sce", 1, " say x", kLeadingWhitespaceText));
}

TEST_F(ScriptProcessorTest, IniVariablesComeFromTheSettingsSectionWithoutRegardToCase) {
  const std::string ini = plat::ProgramIniPath();
  // The file sits at the real settings path of the test program. Stopping here keeps the test from
  // overwriting and later deleting a file it did not create.
  ASSERT_FALSE(plat::FileExists(ini)) << ini;
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // script reads it.
    std::ofstream(ini, std::ios::binary) << "[Settings]\r\nMediaColour=blue\r\n";
  }
  const bool ended = RunScript("echo %@iniVar[mediacolour] %@iniVar[Missing].");
  // Removed before the results are checked, since a file left behind would stop the next run at
  // the assertion above.
  std::filesystem::remove(ini);
  EXPECT_TRUE(ended);
  EXPECT_EQ(calls, (std::vector<std::string>{"echo blue ."}));
}

TEST_F(ScriptProcessorTest, UserVariablesUseTheStoreThatIsCurrentAtEachAccess) {
  processor.SetUserVar("who", "first");
  userStore = std::make_unique<TVxReg>();  // a login replaced the user; the old store is gone
  // An empty answer shows that the value did not come from a copy kept of the first store.
  EXPECT_EQ(processor.GetUserVar("who"), "");
  processor.SetUserVar("who", "second");
  EXPECT_EQ(userStore->GetStr("who", "-"), "second");
}

TEST_F(ScriptProcessorTest, VariableScopesAreSeparateAndCaseSensitive) {
  processor.SetSceneVar("v", "scene");
  processor.SetAppVar("scopeTestV", "app");
  processor.SetUserVar("v", "user");
  EXPECT_EQ(processor.GetSceneVar("v"), "scene");
  EXPECT_EQ(processor.GetSceneVar("V"), "");
  EXPECT_EQ(processor.GetAppVar("scopeTestV"), "app");
  // The processor's application scope is the process-wide store, so a value set by a script is
  // visible outside it.
  EXPECT_EQ(GetAppVars().GetStr("scopeTestV", ""), "app");
  EXPECT_EQ(processor.GetUserVar("v"), "user");
  // "v" was set for the scene and for the user, and neither reaches this scope.
  EXPECT_EQ(processor.GetAppVar("v"), "");
}

struct ParamCase {
  const char* name;
  int32_t command;
  const char* line;
  const char* result;  // the value read, or the script error's message
  bool fails;
};

class ScriptParams : public ScriptProcessorTest, public ::testing::WithParamInterface<ParamCase> {};

// Each action reads parameter values through a getter and keeps the result as text. A failing
// getter throws inside the command event, and the error must name the script line that issued the
// command.
TEST_P(ScriptParams, ConvertOrReportTheScriptError) {
  std::string read;
  actions[kInt] = [&] { read = std::to_string(processor.GetParamInt(1)); };
  actions[kBool] = [&] { read = processor.GetParamBool(1) ? "yes" : "no"; };
  // Parameters count from 1. With one parameter given this asks for index 0, with none for index
  // 1, so both ends of the range are missed by one.
  actions[kStr] = [&] { read = processor.GetParamStr(processor.GetParamCount() == 0 ? 1 : 0); };
  if (GetParam().fails) {
    EXPECT_EQ(ErrorOf([&] {
                Load(GetParam().line);
                processor.Run();
              }),
              FileError("main.sce", 1, GetParam().line, GetParam().result));
  } else {
    EXPECT_TRUE(RunScript(GetParam().line));
    EXPECT_EQ(read, GetParam().result);
  }
}

// "$" starts a hexadecimal number: $FF is 255 and $800000 is 8 * 16^5 = 8388608. 2147483648 is one
// more than a signed 32-bit integer holds and is an error, not a wrapped value. Booleans are exact
// words, so "True" is refused.
INSTANTIATE_TEST_SUITE_P(
    Getters, ScriptParams,
    ::testing::Values(ParamCase{"Decimal", kInt, "int -5", "-5", false},
                      ParamCase{"Hexadecimal", kInt, "int $FF", "255", false},
                      ParamCase{"Colour", kInt, "int $800000", "8388608", false},
                      ParamCase{"Junk", kInt, "int 12x", "Invalid integer: \"12x\"", true},
                      ParamCase{"Empty", kInt, "int \"\"", "Invalid integer: \"\"", true},
                      ParamCase{"Overflow", kInt, "int 2147483648", "Invalid integer: \"2147483648\"", true},
                      ParamCase{"True", kBool, "bool true", "yes", false},
                      ParamCase{"False", kBool, "bool false", "no", false},
                      ParamCase{"OtherCase", kBool, "bool True", "Invalid boolean value: \"True\"", true},
                      ParamCase{"IndexZero", kStr, "str x", "Parameter index 0 out of range", true},
                      ParamCase{"IndexBeyond", kStr, "str", "Parameter index 1 out of range", true}),
    [](const auto& info) { return info.param.name; });

// The added END gives a script a stop even when its text has none. Line positions count from 0
// inside the processor, whereas error texts count from 1.
TEST_F(ScriptProcessorTest, LoadingAppendsEndAndStartsAtTheFirstLine) {
  Load("say a\nsay b", "x.sce");
  EXPECT_EQ(processor.Lines(), (std::vector<std::string>{"say a", "say b", "END"}));
  EXPECT_EQ(processor.ScriptName(), "x.sce");
  EXPECT_EQ(processor.NextLine(), 0);
  EXPECT_EQ(processor.CallReturnLine(), -1);
  // The running flag is set by loading, before Run is called.
  EXPECT_TRUE(processor.GetRunning());
  processor.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"say a", "say b"}));
}

TEST_F(ScriptProcessorTest, RunningAnEndedScriptDoesNothing) {
  ASSERT_TRUE(RunScript("say once"));
  ASSERT_EQ(processor.NextLine(), -1);
  // Run continues from the next line, and after the end there is none. Starting again takes a
  // label or a new load.
  processor.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"say once"}));
  EXPECT_FALSE(processor.GetRunning());
  EXPECT_EQ(processor.NextLine(), -1);
}

TEST_F(ScriptProcessorTest, RunningWithoutAScriptDoesNothing) {
  processor.Run();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(processor.GetRunning());
}

// The lines stay loaded after the end, so a later event can enter at a label as often as needed.
// Labels match without regard to case but as whole names, so "clic" does not find "Click".
TEST_F(ScriptProcessorTest, AnEndedScriptRunsAgainFromALabel) {
  ASSERT_TRUE(RunScript("say start\nEND\n:Click\nsay clicked"));
  processor.RunFromLabel("click");
  processor.RunFromLabel("CLICK");
  EXPECT_EQ(calls, (std::vector<std::string>{"say start", "say clicked", "say clicked"}));
  EXPECT_TRUE(processor.LabelExists("cLiCk"));
  EXPECT_FALSE(processor.LabelExists("clic"));
}

// Both runs share one position. The nested run reaches the added END and sets it to -1; when
// "jump" returns, the outer run has no line left and "say after" is never reached.
TEST_F(ScriptProcessorTest, ANestedRunThatEndsEndsTheRunItInterrupted) {
  ASSERT_TRUE(RunScript("jump sub\nsay after\nEND\n:sub\nsay in"));
  EXPECT_EQ(calls, (std::vector<std::string>{"jump sub", "say in"}));
  EXPECT_EQ(processor.NextLine(), -1);
}

TEST_F(ScriptProcessorTest, ANestedEndReturnsFromTheCallOfTheRunItInterrupted) {
  // The call is active when the nested run meets END, so the nested run goes on behind the
  // call; the outer run then finds the script stopped.
  ASSERT_TRUE(RunScript("call sub\nsay behind\nEND\n:sub\njump inner\nsay never\nEND\n:inner\nsay in"));
  // "say in" is followed by the added END, which uses up the active call and goes on at "say
  // behind". The END after that stops the script, so "say never" is not reached by either run.
  EXPECT_EQ(calls, (std::vector<std::string>{"jump inner", "say in", "say behind"}));
  // The return position is cleared once used, so the next END stops the script instead of
  // returning twice.
  EXPECT_EQ(processor.CallReturnLine(), -1);
}

TEST_F(ScriptProcessorTest, ANestedRunMovesTheRunItInterrupted) {
  // A component error ends the nested run without clearing the running flag (a nested message
  // loop reports it); the interrupted run goes on from where the nested one left the position.
  actions[kSay] = [this] {
    // "say" may come without parameters, so the count is tested before parameter 1 is read.
    if (processor.GetParamCount() == 1 && processor.GetParamStr(1) == "boom")
      throw std::runtime_error("component failed");
  };
  actions[kEcho] = [this] {
    try {
      processor.RunFromLabel("nested");
    } catch (const std::runtime_error&) {
    }
  };
  // The nested run jumps to "moved" and fails in "say boom", with the position already behind that
  // line. The outer run resumes there with "say resumed" and not with the line after "echo x".
  ASSERT_TRUE(RunScript("echo x\nsay skipped\nEND\n:nested\ngoto moved\nsay skipped\n:moved\nsay boom\nsay resumed"));
  EXPECT_EQ(calls, (std::vector<std::string>{"echo x", "say boom", "say resumed"}));
}

// The error thrown in the nested run travels through the command event into the outer run. There
// must be one box, not one for each run, and "say after" must not follow.
TEST_F(ScriptProcessorTest, AScriptErrorInANestedRunStopsBothRuns) {
  EXPECT_EQ(ErrorOf([&] {
              Load("jump sub\nsay after\nEND\n:sub\nsay in\nshout");
              processor.Run();
            }),
            FileError("main.sce", 6, "shout", "Unknown command \"shout\""));
  EXPECT_EQ(calls, (std::vector<std::string>{"jump sub", "say in"}));
}

// A command that goes on from a label in the run executing its line runs the lines that a run
// nested from the label would, and leaves the script as that run would.
TEST_F(ScriptProcessorTest, ContinuingFromALabelRunsTheLinesOfANestedRun) {
  const char* const scripts[] = {
      "jump sub\nsay after\nEND\n:sub\nsay in",
      "call sub\nsay behind\nEND\n:sub\njump inner\nsay never\nEND\n:inner\nsay in",
      "jump a\nsay skipped\n:a\nsay a\njump b\nsay skipped\n:b\nsay b",
      "say before\njump missing\nsay never",
  };
  struct Outcome {
    std::vector<std::string> calls;
    std::vector<plat::RecordedBox> boxes;
    int32_t nextLine;
    int32_t callReturnLine;
    bool running;
  };
  const auto outcome = [&](const char* script) {
    calls.clear();
    dialogs.Clear();
    RunScript(script);
    return Outcome{calls, dialogs.Boxes(), processor.NextLine(), processor.CallReturnLine(), processor.GetRunning()};
  };
  for (const char* script : scripts) {
    const Outcome nested = outcome(script);
    actions[kJump] = [this] { processor.ContinueFromLabel(processor.GetParamStr(1)); };
    const Outcome continued = outcome(script);
    actions[kJump] = [this] { processor.RunFromLabel(processor.GetParamStr(1)); };
    EXPECT_EQ(continued.calls, nested.calls) << script;
    ASSERT_EQ(continued.boxes.size(), nested.boxes.size()) << script;
    for (size_t i = 0; i < nested.boxes.size(); ++i) EXPECT_EQ(continued.boxes[i].text, nested.boxes[i].text);
    EXPECT_EQ(continued.nextLine, nested.nextLine) << script;
    EXPECT_EQ(continued.callReturnLine, nested.callReturnLine) << script;
    EXPECT_EQ(continued.running, nested.running) << script;
  }
}

// Labels count against the budget as well. One round takes three lines, so 1000 lines make 333
// full rounds and one line more. Running out is not a script error: the run just stops, without a
// box.
TEST_F(ScriptProcessorTest, ALineBudgetEndsAnEndlessLoop) {
  processor.SetLineLimit(1000);
  ASSERT_TRUE(RunScript(":loop\nsay x\ngoto loop"));
  EXPECT_EQ(calls.size(), 333u);
  EXPECT_FALSE(processor.GetRunning());
}

// The tokenizer's exception leaves Run as it is and is not turned into a script error, so no box
// appears.
TEST_F(ScriptProcessorTest, AnUnclosedQuoteIsTheTokenizersError) {
  Load("say \"open");
  EXPECT_THROW(processor.Run(), EQuotationMismatch);
  EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(ScriptProcessorTest, ObjectIdsBindOnceAndUnbindOnce) {
  processor.AddScriptObject("box", kBoxClass, kBoxHandle);
  EXPECT_TRUE(processor.ScriptObjectExists("box"));
  EXPECT_FALSE(processor.ScriptObjectExists("BOX"));
  // No script is loaded, so the box names an empty script and no line.
  EXPECT_EQ(ErrorOf([&] { processor.AddScriptObject("box", 0, 1); }),
            "Error in script \"\":\r\n\r\nObject with ID \"box\" already exists.");
  processor.RemoveScriptObject("box");
  EXPECT_FALSE(processor.ScriptObjectExists("box"));
  EXPECT_EQ(ErrorOf([&] { processor.RemoveScriptObject("box"); }),
            "Error in script \"\":\r\n\r\nObject with ID \"box\" not found.");
}

// Handlers may nest, and the depth counts them. The surplus EndHandler is reported and leaves the
// depth at 0 instead of -1.
TEST_F(ScriptProcessorTest, EndHandlerOnceMoreThanBeginHandlerIsUnbalanced) {
  processor.BeginHandler();
  processor.BeginHandler();
  EXPECT_EQ(processor.HandlerDepth(), 2);
  processor.EndHandler();
  processor.EndHandler();
  EXPECT_EQ(ErrorOf([&] { processor.EndHandler(); }),
            "Error in script \"\":\r\n\r\nUnbalanced BeginHandler/EndHandler calls.");
  EXPECT_EQ(processor.HandlerDepth(), 0);
}

// The fixture has registered indices 0 and 1, so 5 would leave a gap between a class's index and
// its position.
TEST_F(ScriptProcessorTest, RegisteringAClassOutOfOrderIsAnAssertionFailure) {
  EXPECT_THROW(processor.RegisterScriptClass(5, "Late", {}), ka::EAssertionFailure);
}

// A scene with two include files: lines 3 to 5 come from common.inc, then main.sce goes on at
// its line 3, then more.inc, then common.inc again.
constexpr const char* kIncludedScript =
    "//!type JI3\n"
    "say one\n"
    "//!line common.inc 1\n"
    "say a\n"
    "say b\n"
    "%@sceneVar[bad]\n"
    "//!line Main.sce 3\n"
    "%@sceneVar[bad2]\n"
    "//!line MORE.inc 1\n"
    "say c\n"
    "//!line Common.inc 1\n"
    "say d";

// The "bad" and "bad2" lines are empty until a test sets these variables. A test thus picks the
// line that fails, in the include file or in the parent, without changing the script.
class IncludedScript : public ScriptProcessorTest {
 protected:
  IncludedScript() { Load(kIncludedScript, "Main.sce"); }
};

TEST_F(IncludedScript, AnErrorInAnIncludeNamesThatFileAndItsLine) {
  processor.SetSceneVar("bad", "shout");
  EXPECT_EQ(ErrorOf([&] { processor.Run(); }),
            FileError("common.inc", 3, "shout", "Unknown command \"shout\""));
}

TEST_F(IncludedScript, TheParentGoesOnWithItsOwnLineNumbers) {
  processor.SetSceneVar("bad2", "box.show");
  EXPECT_EQ(ErrorOf([&] { processor.Run(); }),
            FileError("main.sce", 3, "box.show", "Object with ID \"box\" not found"));
}

TEST_F(IncludedScript, MapsEveryLineToItsFile) {
  struct Row {
    int line;
    const char* file;
    int sourceLine;
  };
  for (const Row& row : {Row{1, "Main.sce", 1}, Row{2, "Main.sce", 2}, Row{3, "Main.sce", 3},
                         Row{4, "common.inc", 1}, Row{6, "common.inc", 3}, Row{7, "common.inc", 4},
                         Row{8, "main.sce", 3}, Row{10, "more.inc", 1}, Row{12, "common.inc", 1},
                         Row{13, "common.inc", 2}}) {
    const TVxSourcePosition position = processor.MapLineToSource(row.line);
    EXPECT_EQ(position.file, row.file) << row.line;
    EXPECT_EQ(position.sourceLine, row.sourceLine) << row.line;
    // The list is the same for whichever line is asked about. It leaves out the main script,
    // although a marker names it, and holds common.inc once in spite of its two markers.
    EXPECT_EQ(position.includes, "common.inc;more.inc");
  }
  EXPECT_EQ(processor.MapLineToSource(0).sourceLine, 0);
  EXPECT_EQ(processor.MapLineToSource(14).sourceLine, 0);
}

TEST_F(IncludedScript, AnErrorOutsideAnyLineNamesTheScriptAndItsIncludes) {
  // Harmless commands in both open lines let the script run to its end, so that the later errors
  // have no current line.
  processor.SetSceneVar("bad", "say x");
  processor.SetSceneVar("bad2", "say y");
  processor.Run();
  ASSERT_EQ(processor.NextLine(), -1);
  EXPECT_EQ(ErrorOf([&] { processor.ScriptError("Something failed"); }),
            "Error in script \"Main.sce\" or in its include files (common.inc, more.inc):\r\n\r\nSomething failed.");
  // Without a reason the sentence closes with a full stop instead of a colon and a second
  // paragraph.
  EXPECT_EQ(ErrorOf([&] { processor.ScriptError(""); }),
            "Error in script \"Main.sce\" or in its include files (common.inc, more.inc).");
}

// This list keeps the spelling of the first marker, so "Common.inc" adds nothing to "common.inc"
// and "MORE.inc" keeps its capitals.
TEST_F(IncludedScript, ListsTheIncludeFilesOnceInTheirFirstSpelling) {
  EXPECT_EQ(processor.GetIncludeFiles(), "common.inc, MORE.inc");
}

TEST_F(ScriptProcessorTest, AHandWrittenMarkerWithoutANumberCountsFromLineOne) {
  Load("//!line notes.inc one\nsay a\nshout");
  EXPECT_EQ(ErrorOf([&] { processor.Run(); }), FileError("notes.inc", 2, "shout", "Unknown command \"shout\""));
}

// The run has ended, so there is no line to name, and with no include files the text does not
// mention them.
TEST_F(ScriptProcessorTest, WithoutALineTheErrorNamesOnlyTheScript) {
  Load("say a", "x.sce");
  processor.Run();
  EXPECT_EQ(ErrorOf([&] { processor.ScriptError("Late"); }), "Error in script \"x.sce\":\r\n\r\nLate.");
}

// Sends the log to a scratch directory by way of the environment and reads it back as one text.
// Developer mode is on for these tests.
class DumpedVariables : public ScriptProcessorTest {
 protected:
  DumpedVariables() { ka::SetDeveloperModeForTesting(true); }
  std::string Log() const {
    std::ifstream file(state / "vexa/vexa.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  vexa_test::ScratchDirectory state;
  // Declared after state, whose path it needs when it is initialised.
  vexa_test::ScopedEnvironment stateHome{"XDG_STATE_HOME", state.Path()};
};

// Positions in the log prove that each variable stands under its own header and that the dumps
// follow the order of the calls. An unknown scope name writes nothing, not even a header.
TEST_F(DumpedVariables, GoToTheDebugViewerUnderTheirHeader) {
  processor.SetSceneVar("colour", "red");
  processor.SetUserVar("score", "7");
  processor.DumpVars("sceneVars");
  processor.DumpVars("userVars");
  processor.DumpVars("nothing");
  const std::string log = Log();
  const size_t scene = log.find("===== sceneVars: =====");
  const size_t colour = log.find("colour='red'");
  const size_t user = log.find("===== userVars: =====");
  const size_t score = log.find("score='7'");
  ASSERT_NE(scene, std::string::npos) << log;
  EXPECT_LT(scene, colour);
  EXPECT_LT(colour, user);
  EXPECT_LT(user, score);
  EXPECT_EQ(log.find("nothing"), std::string::npos);
  processor.DumpVars("appVars");
  EXPECT_NE(Log().find("===== appVars: ====="), std::string::npos);
}

// Turns on developer mode, in which loading itself checks the script. These tests load without
// running, so what they record comes from the check and not from a command.
class ScriptCheck : public ScriptProcessorTest {
 protected:
  ScriptCheck() { ka::SetDeveloperModeForTesting(true); }

  // Loads with the developer checks; the box text of a script error, or empty.
  std::string LoadError(std::string_view text) {
    try {
      Load(text);
      return {};
    } catch (const ESilentAbort&) {
      EXPECT_FALSE(processor.GetRunning());
      // An abort without a box gets a text of its own, because an empty result means that loading
      // succeeded.
      return dialogs.Boxes().empty() ? "<no box>" : dialogs.Boxes().back().text;
    }
  }
};

// The faulty label is put on the second line, so the test also shows that the reported line is
// counted and not fixed. Labels take ASCII letters only: the byte \xE4 is refused.
TEST_F(ScriptCheck, LabelsAreLettersDigitsAndUnderscores) {
  EXPECT_EQ(LoadError(":Start_1\n:a9"), "");
  for (const char* bad : {":", ":start here", ":a-b", ":start ", ":\xE4"}) {
    const std::string script = std::string("say x\n") + bad;
    EXPECT_EQ(LoadError(script), FileError("main.sce", 2, bad, kIllegalLabelText)) << bad;
  }
}

// Stricter lookup than at run time: ":Start" and ":start" pass the check as different labels,
// while goto ignores case and takes the first. The error names the line of the repeated label.
TEST_F(ScriptCheck, DuplicateLabelsCompareWithCase) {
  EXPECT_EQ(LoadError(":Start\n:start"), "");
  EXPECT_EQ(LoadError("say\n:Start\nsay\n:Start"),
            FileError("main.sce", 4, ":Start", "Script contains duplicate label \"Start\""));
}

TEST_F(ScriptCheck, WarnsOnceOfUnreachableCodeButNotOfTheAppendedEnd) {
  EXPECT_EQ(LoadError("say a\nEND\n// comment\nsay b\nsay c\n:next\ngoto next\nsay d"), "");
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"WARNING: Script file \"main.sce\" (line 4) contains unreachable code!"}));
  warnings.clear();
  EXPECT_EQ(LoadError("say a\ngoto x\n:x\nEND"), "");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(ScriptCheck, WarnsOnceEachOfLogAndDebugMessages) {
  EXPECT_EQ(LoadError("say a\nlogMsg one\ndebugMsg two\nlogMsg three\ndebugMsg four"), "");
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "WARNING: Script file \"main.sce\" (line 2) contains logMsg command(s)!",
                          "WARNING: Script file \"main.sce\" (line 3) contains debugMsg command(s)!"}));
}

TEST_F(ScriptCheck, NoWarningDirectiveSilencesTheNextLineOnly) {
  EXPECT_EQ(LoadError("//!no_warning\nlogMsg one\n//!no_warning\nsay x.wav\nlogMsg two\nsay y.BMP"), "");
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"WARNING: Script file \"main.sce\" (line 5) contains logMsg command(s)!"}));
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Boxes()[0].kind, plat::BoxKind::Warning);
  EXPECT_EQ(dialogs.Boxes()[0].text,
            "Script file \"main.sce\" (line 6) possibly contains unsupported \".bmp\" references!\r\n\r\n"
            "(If this is a valid warning, change the offending references from \".bmp\" to \".img\".\r\n"
            "Otherwise, use //!no_warning-directive above the offending line to suspend this warning.)");
}

TEST_F(ScriptCheck, ShowsTheReferencesBoxOncePreferringWave) {
  EXPECT_EQ(LoadError("say a.bmp b.WAV\nsay c.wav"), "");
  ASSERT_EQ(dialogs.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs.Boxes()[0].text.starts_with(
      "Script file \"main.sce\" (line 1) possibly contains unsupported \".wav\" references!"));
  EXPECT_NE(dialogs.Boxes()[0].text.find("from \".wav\" to \".aud\"."), std::string::npos);
}

TEST_F(ScriptCheck, NamesTheIncludedFileInWarnings) {
  EXPECT_EQ(LoadError("say a\n//!line parts.inc 1\nsay b\nlogMsg x"), "");
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"WARNING: Script file \"parts.inc\" (line 2) contains logMsg command(s)!"}));
}

// This script has illegal and duplicate labels, unreachable code and a log message. With the mode
// off it loads without a box or a warning and is ready to run.
TEST_F(ScriptCheck, RunsOnlyInDeveloperMode) {
  ka::SetDeveloperModeForTesting(false);
  EXPECT_EQ(LoadError(":bad label\n:bad label\nEND\nlogMsg x"), "");
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(processor.GetRunning());
}

}  // namespace
}  // namespace vx
