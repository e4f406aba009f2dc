// A script processor told that errors end only the message (class 24, message 25), driven by
// course programs: an error while it loads or runs a script shows one box and ends only that
// message; the routine that sent it goes on with its own stack, the script stands stopped with
// its handler brackets as they were, and the processor runs again. Without the message an error
// still ends the whole run.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ka/debug.h"
#include "vexa/objects/classes/script_processor_object.h"
#include "system_world.h"

namespace vx::test {
namespace {

constexpr std::string_view kProgram = R"(
  var ScriptProcessor processor;
  var int stored;
  var int reached;
  proc store(Object target) { stored++; }
  proc keep(Object target) { processor.getParamStr(1); }
  // Leaves a handler bracket open, then fails on a list index.
  proc raise(Object target) {
    processor.beginHandler();
    var StringList list = sys.createStringList();
    list.delete(3);
  }
  proc prepare(bool errorsEndMessage) {
    processor = sys.createScriptProcessor();
    if (errorsEndMessage) processor.setErrorsEndMessage(true);
    var StringList usage = sys.createStringList();
    usage.addCommand("store", &store);
    usage.addCommand("keep value", &keep);
    usage.addCommand("raise", &raise);
    processor.registerScriptClass(0, "", usage);
    destroy(usage);
  }
  // The local and the loop prove that the routine's own frame and stack survive the error.
  func int loadAndRun(str first, str second) {
    var int mark = 40;
    var StringList lines = sys.createStringList();
    lines.add("store");
    lines.add(first);
    lines.add(second);
    for (var int i = 0; i < 1; i++) {
      processor.loadScript(lines, "settings.sce");
      processor.run();
    }
    destroy(lines);
    reached++;
    return mark + 2;
  }
  proc runAgain() { processor.run(); reached++; }
)";

struct Row {
  const char* name;
  std::string first;
  std::string second;
  bool developer;
  int storedAfterFirstRun;
  int storedAfterSecondRun;
  std::string boxContains;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const Row kRows[] = {
    {"an unknown command", "frobnicate", "store", false, 1, 2, "Unknown command"},
    {"a wrong parameter count", "store extra", "store", false, 1, 2, "line 2"},
    {"an unclosed quote", "keep \"open", "store", false, 1, 2, "open"},
    // The load fails its check: no line runs, now or later.
    {"a bad label in developer mode", ":bad label", "store", true, 0, 0, "Invalid label"},
    {"a handler that raises", "raise", "store", false, 1, 2, "index"},
};

class ScriptProcessorErrors : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    world = std::make_unique<SystemWorld>(std::string(kProgram));
    ASSERT_TRUE(world->Compiled());
  }
  void TearDown() override { ka::SetDeveloperModeForTesting(std::nullopt); }
  TVxScriptProcessorObject& Processor() {
    return dynamic_cast<TVxScriptProcessorObject&>(*world->Manager().Find(world->Global("processor")));
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : world->dialogs.MessageBoxes()) texts.push_back(box.second);
    return texts;
  }

  std::unique_ptr<SystemWorld> world;
};

TEST_P(ScriptProcessorErrors, EndOnlyTheMessageWhenToldSo) {
  const Row& row = GetParam();
  ASSERT_TRUE(world->Call("prepare", {1}));
  ka::SetDeveloperModeForTesting(row.developer);
  int32_t result = 0;
  ASSERT_TRUE(world->Call("loadAndRun", {world->NewString(row.first), world->NewString(row.second)}, &result));
  EXPECT_EQ(result, 42);
  EXPECT_EQ(world->Global("reached"), 1);
  EXPECT_EQ(world->Stack().Size(), 0);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find(row.boxContains), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(world->Global("stored"), row.storedAfterFirstRun);
  EXPECT_FALSE(Processor().Processor().GetRunning());
  EXPECT_EQ(Processor().Processor().HandlerDepth(), 0);

  ASSERT_TRUE(world->Call("runAgain"));
  EXPECT_EQ(world->Global("stored"), row.storedAfterSecondRun);
  EXPECT_EQ(world->Global("reached"), 2);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(world->Stack().Size(), 0);
}

TEST_P(ScriptProcessorErrors, StillEndTheWholeRunWithoutTheMessage) {
  const Row& row = GetParam();
  ASSERT_TRUE(world->Call("prepare", {0}));
  ka::SetDeveloperModeForTesting(row.developer);
  EXPECT_FALSE(world->Call("loadAndRun", {world->NewString(row.first), world->NewString(row.second)}));
  EXPECT_EQ(world->Global("reached"), 0);
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(world->Global("stored"), row.storedAfterFirstRun);
  EXPECT_EQ(world->Stack().Size(), 0);
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) {
    if (*c != ' ') name += (c == info.param.name || c[-1] == ' ') ? static_cast<char>(std::toupper(*c)) : *c;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScriptProcessorErrors, ::testing::ValuesIn(kRows), RowName);

}  // namespace
}  // namespace vx::test
