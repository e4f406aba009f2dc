#include "vexa/objects/classes/script_processor_object.h"

#include <string>
#include <vector>

#include "ka/base/exception.h"
#include "ka/message_log.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"

namespace vx {
namespace {

constexpr std::string_view kNoUserText =
    "TVxScriptProcessorObject: there is no System object with a current user";

// Looked up at every access, so that a login never leaves a script on a freed store.
TVxReg& CurrentUserStore() {
  TVxSystemObject* system = CurrentSystemObject();
  if (!system) throw ka::Exception(std::string(kNoUserText));
  return system->CurrentUser().Store();
}

// The developer checks' warnings go to the scene's message log. Before the first scene
// transition there is no scene to show them over (the configuration file is checked then), and
// they are dropped.
void ShowScriptWarning(const std::string& text) {
  if (!SceneStarted()) return;
  if (TVxSystemToView* host = CurrentSystemHost())
    host->AddOverlayMessage(ka::kLogScriptWarning, text);
}

// The trace goes to the host's trace window, and only while it is shown.
bool TraceWindowShown() {
  const TVxSystemToView* host = CurrentSystemHost();
  return host && host->TraceWindowVisible();
}

void AddTraceLine(std::string_view line) {
  if (TVxSystemToView* host = CurrentSystemHost()) host->AddTraceLine(line);
}

}  // namespace

TVxScriptProcessorObject::TVxScriptProcessorObject() : processor_(CurrentUserStore) {
  processor_.SetOnCommand([this](TVxScriptProcessor&, int32_t handlerAddress, int32_t handle) {
    ProcessorCallback(handlerAddress, handle);
  });
  processor_.SetOnWarning(ShowScriptWarning);
  processor_.SetOnTrace(TraceWindowShown, AddTraceLine);
}

void TVxScriptProcessorObject::ProcessorCallback(int32_t handlerAddress, int32_t handle) {
  // A handler's run can execute further lines of this script nested (an event in a box it
  // opened), each with a handler of its own: the innermost one counts.
  const int32_t outerNesting = handlerNesting_;
  handlerNesting_ = Manager().Processor().Nesting() + 1;
  PushInt(handle);
  try {
    RunProc(handlerAddress);
  } catch (...) {
    handlerNesting_ = outerNesting;
    throw;
  }
  handlerNesting_ = outerNesting;
  if (Destroyed()) processor_.Stop();
}

void TVxScriptProcessorObject::RunFromLabel(const std::string& label) {
  if (handlerNesting_ != 0 && Manager().Processor().Nesting() == handlerNesting_)
    processor_.ContinueFromLabel(label);
  else
    processor_.RunFromLabel(label);
}

template <class Work>
void TVxScriptProcessorObject::RunScriptWork(Work&& work) {
  if (!errorsEndMessage_) return work();
  const int32_t handlerDepth = processor_.HandlerDepth();
  if (!RunGuarded(Manager().Processor(), work)) processor_.EndFailedRun(handlerDepth);
}

void TVxScriptProcessorObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_SCRIPT_PROCESSOR_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxScriptProcessorObject::MsgRegisterScriptClass() {
  const auto& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
  std::string name = PopString();
  const int32_t classIndex = PopInt();
  std::vector<TVxUsageLine> usageLines;
  usageLines.reserve(list.Items().size());
  for (const TVxStringListObject::Item& item : list.Items())
    usageLines.push_back({item.text, item.value});
  processor_.RegisterScriptClass(classIndex, std::move(name), usageLines);
}

void TVxScriptProcessorObject::MsgLoadScript() {
  const std::string name = PopString();
  const std::vector<std::string> lines =
      PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex).Texts();
  bool loaded = false;
  RunScriptWork([&] {
    processor_.LoadScript(lines, name);
    loaded = true;
  });
  // A script that failed its check at load runs none of its lines.
  if (!loaded) processor_.EndScript();
}

void TVxScriptProcessorObject::MsgGetRunning() { PushBool(processor_.GetRunning()); }

void TVxScriptProcessorObject::MsgRun() {
  RunScriptWork([this] { processor_.Run(); });
}

void TVxScriptProcessorObject::MsgRunFromLabel() {
  const std::string label = PopString();
  RunScriptWork([&] { RunFromLabel(label); });
}

void TVxScriptProcessorObject::MsgAddScriptObject() {
  const int32_t handle = PopInt();
  const int32_t classIndex = PopInt();
  processor_.AddScriptObject(PopString(), classIndex, handle);
}

void TVxScriptProcessorObject::MsgRemoveScriptObject() {
  processor_.RemoveScriptObject(PopString());
}

void TVxScriptProcessorObject::MsgGetCurrentObjectId() { PushString(processor_.CurrentObjectId()); }

void TVxScriptProcessorObject::MsgGetParamCount() { PushInt(processor_.GetParamCount()); }

void TVxScriptProcessorObject::MsgGetParamBool() { PushBool(processor_.GetParamBool(PopInt())); }

void TVxScriptProcessorObject::MsgGetParamInt() { PushInt(processor_.GetParamInt(PopInt())); }

void TVxScriptProcessorObject::MsgGetParamStr() { PushString(processor_.GetParamStr(PopInt())); }

void TVxScriptProcessorObject::MsgSetSceneVar() {
  const std::string value = PopString();
  processor_.SetSceneVar(PopString(), value);
}

void TVxScriptProcessorObject::MsgGetSceneVar() { PushString(processor_.GetSceneVar(PopString())); }

void TVxScriptProcessorObject::MsgSetAppVar() {
  const std::string value = PopString();
  processor_.SetAppVar(PopString(), value);
}

void TVxScriptProcessorObject::MsgGetAppVar() { PushString(processor_.GetAppVar(PopString())); }

void TVxScriptProcessorObject::MsgSetUserVar() {
  const std::string value = PopString();
  processor_.SetUserVar(PopString(), value);
}

void TVxScriptProcessorObject::MsgGetUserVar() { PushString(processor_.GetUserVar(PopString())); }

void TVxScriptProcessorObject::MsgScriptError() { processor_.ScriptError(PopString()); }

void TVxScriptProcessorObject::MsgScriptObjectExists() {
  PushBool(processor_.ScriptObjectExists(PopString()));
}

void TVxScriptProcessorObject::MsgBeginHandler() { processor_.BeginHandler(); }

void TVxScriptProcessorObject::MsgEndHandler() { processor_.EndHandler(); }

void TVxScriptProcessorObject::MsgDumpVars() { processor_.DumpVars(PopString()); }

void TVxScriptProcessorObject::MsgLabelExists() { PushBool(processor_.LabelExists(PopString())); }

void TVxScriptProcessorObject::MsgGetIncludeFiles() { PushString(processor_.GetIncludeFiles()); }

void TVxScriptProcessorObject::MsgSetErrorsEndMessage() { errorsEndMessage_ = PopBool(); }

}  // namespace vx
