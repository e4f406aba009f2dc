// Arbitrary script text against a command table of a few commands whose handlers read
// parameters, write variables and run the script again from a label. The script must end,
// by END, by its line budget, by a script error (whose box names the script) or by the
// tokenizer's quotation error; anything else is a finding. The first byte chooses developer
// mode, so the load checks run too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/text_lines.h"
#include "ka/debug.h"
#include "platform/dialogs/dialogs.h"
#include "vexa/core/split_params.h"
#include "vexa/script/script_processor.h"
#include "vexa/vm/bytecode_guard.h"

namespace {

constexpr int64_t kLineBudget = 20000;
constexpr int kNestingLimit = 16;

enum Command : int32_t { kSay = 1, kSet, kNum, kFlag, kJump, kEcho, kLog, kShow, kMove, kFail };

// Error boxes must come from script errors, warning boxes from the reference check.
class CheckingDialogs final : public plat::Dialogs {
 public:
  void ShowMessageBox(plat::BoxKind kind, std::string_view text) override {
    const bool scriptError = kind == plat::BoxKind::Error &&
                             (text.starts_with("Error in file \"") || text.starts_with("Error in script \""));
    const bool referenceWarning = kind == plat::BoxKind::Warning && text.starts_with("Script file \"");
    if (!scriptError && !referenceWarning) __builtin_trap();
  }
  bool AskYesNo(plat::BoxKind, std::string_view) override { __builtin_trap(); }
  int ShowChoiceBox(std::string_view, std::string_view, plat::BoxPosition, std::string_view) override {
    __builtin_trap();
  }
  bool ShowStatusBox(std::string_view, std::string_view) override { __builtin_trap(); }
  bool HideStatusBox() override { __builtin_trap(); }
};

void Handle(vx::TVxScriptProcessor& script, int32_t command, int& nesting) {
  switch (command) {
    case kSet:
      script.SetSceneVar(script.GetParamStr(1), script.GetParamStr(2));
      break;
    case kNum:
      script.SetSceneVar("n", std::to_string(script.GetParamInt(1)));
      break;
    case kFlag:
      script.GetParamBool(1);
      break;
    case kJump:
      if (nesting >= kNestingLimit) break;
      ++nesting;
      script.RunFromLabel(script.GetParamStr(1));
      --nesting;
      break;
    case kEcho:
      script.GetParamStr(script.GetParamCount());
      break;
    case kFail:
      script.ScriptError(script.GetParamCount() > 0 ? script.GetParamStr(1) : std::string());
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CheckingDialogs dialogs;
  static bool installed = (plat::InstallDialogs(&dialogs), true);
  (void)installed;
  if (size == 0) return 0;
  ka::SetDeveloperModeForTesting((data[0] & 1) != 0);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  vx::TVxReg userStore;
  vx::TVxScriptProcessor script([&]() -> vx::TVxReg& { return userStore; });
  int nesting = 0;
  script.SetOnCommand([&](vx::TVxScriptProcessor& sender, int32_t command, int32_t) {
    Handle(sender, command, nesting);
  });
  script.SetLineLimit(kLineBudget);
  try {
    script.RegisterScriptClass(0, "", {{"say ?text ?more", kSay},
                                       {"set name value", kSet},
                                       {"num n", kNum},
                                       {"flag b=true/false", kFlag},
                                       {"jump label", kJump},
                                       {"echo text...", kEcho},
                                       {"logMsg text", kLog},
                                       {"fail ?message", kFail}});
    script.RegisterScriptClass(1, "Box", {{"show", kShow}, {"move x=1/2/3 ?y", kMove}});
    script.AddScriptObject("box", 1, 77);
    script.AddScriptObject("ghost", 5, 78);
    script.LoadScript(ka::SplitTextLines(text), "fuzz.sce");
    script.Run();
  } catch (const vx::ESilentAbort&) {
    if (script.GetRunning()) __builtin_trap();
  } catch (const vx::EQuotationMismatch&) {
  }
  return 0;
}
