// What the interpreter reports through its trace event: each line it runs, with the expanded
// form of lines that held macros, and each variable it writes; and nothing, not even a composed
// text, while nobody reads the trace.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexa/script/script_processor.h"

namespace vx {
namespace {

// The ids come back as the handler argument of the command callback. Only kSet is acted on there,
// so a say line has no effect beyond its trace.
constexpr int32_t kSay = 1;
constexpr int32_t kSet = 2;

class ScriptTrace : public ::testing::Test {
 protected:
  ScriptTrace() : processor([this]() -> TVxReg& { return userStore; }) {
    processor.RegisterScriptClass(0, "", {{"say ?text", kSay}, {"set name value", kSet}});
    processor.SetOnCommand([](TVxScriptProcessor& sender, int32_t handler, int32_t) {
      if (handler == kSet) sender.SetSceneVar(sender.GetParamStr(1), sender.GetParamStr(2));
    });
    processor.SetOnTrace([this] {
      ++queries;
      return reading;
    }, [this](std::string_view line) { traced.emplace_back(line); });
  }

  TVxReg userStore;
  TVxScriptProcessor processor;
  bool reading = true;
  int queries = 0;
  std::vector<std::string> traced;
};

TEST_F(ScriptTrace, ReportsEachLineAndTheExpandedFormOfMacroLines) {
  processor.SetSceneVar("who", "Anna");
  traced.clear();
  processor.LoadScript({"say hello", "", ":label", "say %@sceneVar[who]", "set who Bob", "say <%@userVar[u]>"},
                       "main.sce");
  processor.Run();
  EXPECT_EQ(traced, (std::vector<std::string>{
                        "[1] say hello",
                        "[2] ",
                        "[3] :label",
                        "[4 SOURCE] say %@sceneVar[who]",
                        "[4 RESULT] say Anna",
                        "[5] set who Bob",
                        "===> SCENEVAR who=\"Bob\"",
                        "[6 SOURCE] say <%@userVar[u]>",
                        "[6 RESULT] say <>",
                        "[7] END",
                    }));
}

TEST_F(ScriptTrace, ReportsVariableWritesOfEveryScope) {
  processor.SetSceneVar("place", "hall");
  processor.SetAppVar("traceTestApp", "on");
  processor.SetUserVar("score", "7");
  EXPECT_EQ(traced, (std::vector<std::string>{"===> SCENEVAR place=\"hall\"", "===> APPVAR traceTestApp=\"on\"",
                                              "===> USERVAR score=\"7\""}));
}

TEST_F(ScriptTrace, ReportsNothingWhileNobodyReads) {
  reading = false;
  processor.LoadScript({"say hello", "set a b"}, "main.sce");
  processor.Run();
  processor.SetUserVar("score", "7");
  EXPECT_GT(queries, 0);
  EXPECT_TRUE(traced.empty());
}

TEST_F(ScriptTrace, RunsUntracedWithoutAHandler) {
  TVxScriptProcessor untraced([this]() -> TVxReg& { return userStore; });
  untraced.RegisterScriptClass(0, "", {{"say ?text", kSay}});
  untraced.LoadScript({"say hello"}, "main.sce");
  untraced.Run();
  EXPECT_FALSE(untraced.GetRunning());
}

}  // namespace
}  // namespace vx
