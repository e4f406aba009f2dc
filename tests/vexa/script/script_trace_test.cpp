// What the interpreter writes into the trace window while the window is shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>

#include "platform/clock/clock.h"
#include "platform/clock/local_time.h"
#include "platform/text/qt_text.h"
#include "vexa/script/script_processor.h"
#include "vexa/view/trace_form.h"
#include "vexa/view/trace_window.h"

namespace vx {
namespace {

constexpr int32_t kSay = 1;
constexpr int32_t kSet = 2;

class ScriptTrace : public ::testing::Test {
 protected:
  ScriptTrace() : processor([this]() -> TVxReg& { return userStore; }) {
    plat::SetLocalNowOverride([] { return plat::LocalDateTime{2004, 12, 17, 9, 5, 3, 7}; });
    plat::SetTickCountOverride([] { return 0u; });
    processor.RegisterScriptClass(0, "", {{"say ?text", kSay}, {"set name value", kSet}});
    processor.SetOnCommand([this](TVxScriptProcessor& sender, int32_t handler, int32_t) {
      if (handler == kSet) sender.SetSceneVar(sender.GetParamStr(1), sender.GetParamStr(2));
    });
  }
  ~ScriptTrace() override {
    if (IsTraceWindowVisible()) ToggleTraceWindow();
    plat::SetLocalNowOverride({});
    plat::SetTickCountOverride({});
  }

  // The traced texts, without their time stamps.
  static std::vector<std::string> Traced() {
    std::vector<std::string> lines;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TTraceForm*>(widget);
      if (!form) continue;
      const QString text = form->Edit()->toPlainText();
      if (text.isEmpty()) return lines;
      for (const QString& line : text.split('\n')) {
        const std::string stamped = plat::FromQString(line);
        lines.push_back(stamped.substr(std::string("(09:05:03.007)  ").size()));
      }
    }
    return lines;
  }

  TVxReg userStore;
  TVxScriptProcessor processor;
};

TEST_F(ScriptTrace, ShowsEachLineAndTheExpandedFormOfMacroLines) {
  processor.SetSceneVar("who", "Anna");
  ToggleTraceWindow();
  ASSERT_TRUE(IsTraceWindowVisible());
  processor.LoadScript({"say hello", "", ":label", "say %@sceneVar[who]", "set who Bob", "say <%@userVar[u]>"},
                       "main.sce");
  processor.Run();
  EXPECT_EQ(Traced(), (std::vector<std::string>{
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

TEST_F(ScriptTrace, TracesVariableWritesOfEveryScope) {
  ToggleTraceWindow();
  processor.SetAppVar("traceTestApp", "on");
  processor.SetUserVar("score", "7");
  EXPECT_EQ(Traced(), (std::vector<std::string>{"===> APPVAR traceTestApp=\"on\"",
                                                "===> USERVAR score=\"7\""}));
}

TEST_F(ScriptTrace, WritesNothingWhileTheWindowIsHidden) {
  ToggleTraceWindow();
  ToggleTraceWindow();
  ASSERT_FALSE(IsTraceWindowVisible());
  processor.LoadScript({"say hello", "set a b"}, "main.sce");
  processor.Run();
  EXPECT_TRUE(Traced().empty());
}

}  // namespace
}  // namespace vx
