#include "vexa/objects/system_object.h"

#include "vexa/objects/script_processor_object.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

TVxSystemObject* gCurrent = nullptr;

struct CreationMessage {
  int32_t message;
  int32_t classIndex;
};

constexpr CreationMessage kCreationMessages[] = {
    {TVxSystemObject::kMsgCreateScriptProcessor, TVxScriptProcessorObject::kClassIndex},
};

const CreationMessage* FindCreationMessage(int32_t message) {
  for (const CreationMessage& creation : kCreationMessages) {
    if (creation.message == message) return &creation;
  }
  return nullptr;
}

}  // namespace

TVxSystemObject* CurrentSystemObject() { return gCurrent; }

void TVxSystemObject::HandleMessage(int32_t message) {
  if (const CreationMessage* creation = FindCreationMessage(message)) {
    PushInt(Manager().CreateObject(creation->classIndex));
    return;
  }
  TVxScriptObject::HandleMessage(message);
}

void TVxSystemObject::OnCreate() { gCurrent = this; }

void TVxSystemObject::OnDestroy() {
  if (gCurrent == this) gCurrent = nullptr;
}

}  // namespace vx
