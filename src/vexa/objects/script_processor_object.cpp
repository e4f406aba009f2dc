#include "vexa/objects/script_processor_object.h"

#include <string>
#include <vector>

#include "ka/exception.h"
#include "ka/message_log.h"
#include "vexa/objects/string_list_object.h"
#include "vexa/objects/system_object.h"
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
  if (TVxSystemHost* host = CurrentSystemHost()) host->AddOverlayMessage(ka::kLogScriptWarning, text);
}

}  // namespace

TVxScriptProcessorObject::TVxScriptProcessorObject() : processor_(CurrentUserStore) {
  processor_.SetOnCommand([this](TVxScriptProcessor&, int32_t handlerAddress, int32_t handle) {
    ProcessorCallback(handlerAddress, handle);
  });
  processor_.SetOnWarning(ShowScriptWarning);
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

void TVxScriptProcessorObject::HandleMessage(int32_t message) {
  switch (message) {
    case kMsgRegisterScriptClass: {
      const auto& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
      std::string name = PopString();
      const int32_t classIndex = PopInt();
      std::vector<TVxUsageLine> usageLines;
      usageLines.reserve(list.Items().size());
      for (const TVxStringListObject::Item& item : list.Items()) usageLines.push_back({item.text, item.value});
      processor_.RegisterScriptClass(classIndex, std::move(name), usageLines);
      break;
    }
    case kMsgLoadScript: {
      const std::string name = PopString();
      const auto& list = PopObject<TVxStringListObject>(TVxStringListObject::kClassIndex);
      std::vector<std::string> lines;
      lines.reserve(list.Items().size());
      for (const TVxStringListObject::Item& item : list.Items()) lines.push_back(item.text);
      processor_.LoadScript(lines, name);
      break;
    }
    case kMsgGetRunning:
      PushBool(processor_.GetRunning());
      break;
    case kMsgRun:
      processor_.Run();
      break;
    case kMsgRunFromLabel:
      RunFromLabel(PopString());
      break;
    case kMsgAddScriptObject: {
      const int32_t handle = PopInt();
      const int32_t classIndex = PopInt();
      processor_.AddScriptObject(PopString(), classIndex, handle);
      break;
    }
    case kMsgRemoveScriptObject:
      processor_.RemoveScriptObject(PopString());
      break;
    case kMsgCurrentObjectId:
      PushString(processor_.CurrentObjectId());
      break;
    case kMsgGetParamCount:
      PushInt(processor_.GetParamCount());
      break;
    case kMsgGetParamBool:
      PushBool(processor_.GetParamBool(PopInt()));
      break;
    case kMsgGetParamInt:
      PushInt(processor_.GetParamInt(PopInt()));
      break;
    case kMsgGetParamStr:
      PushString(processor_.GetParamStr(PopInt()));
      break;
    case kMsgSetSceneVar: {
      const std::string value = PopString();
      processor_.SetSceneVar(PopString(), value);
      break;
    }
    case kMsgGetSceneVar:
      PushString(processor_.GetSceneVar(PopString()));
      break;
    case kMsgSetAppVar: {
      const std::string value = PopString();
      processor_.SetAppVar(PopString(), value);
      break;
    }
    case kMsgGetAppVar:
      PushString(processor_.GetAppVar(PopString()));
      break;
    case kMsgSetUserVar: {
      const std::string value = PopString();
      processor_.SetUserVar(PopString(), value);
      break;
    }
    case kMsgGetUserVar:
      PushString(processor_.GetUserVar(PopString()));
      break;
    case kMsgScriptError:
      processor_.ScriptError(PopString());
    case kMsgScriptObjectExists:
      PushBool(processor_.ScriptObjectExists(PopString()));
      break;
    case kMsgBeginHandler:
      processor_.BeginHandler();
      break;
    case kMsgEndHandler:
      processor_.EndHandler();
      break;
    case kMsgDumpVars:
      processor_.DumpVars(PopString());
      break;
    case kMsgLabelExists:
      PushBool(processor_.LabelExists(PopString()));
      break;
    case kMsgGetIncludeFiles:
      PushString(processor_.GetIncludeFiles());
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
