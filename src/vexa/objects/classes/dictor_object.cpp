#include "vexa/objects/classes/dictor_object.h"

#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxDictorObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  dictor_ = NewDictor(*background);
  dictor_->SetOnDone([this] { Done(); });
}

void TVxDictorObject::OnDestroy() { dictor_.reset(); }

void TVxDictorObject::Done() {
  // The routine usually leaves the scene; the object stays until it has returned.
  RunGuardedEventRoutine(doneRoutine_);
}

void TVxDictorObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_DICTOR_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxDictorObject::MsgSetup() {
  TVxDictorNames names;
  names.reference = PopString();
  names.audio = PopString();
  names.initialText = PopString();
  names.instructions = PopString();
  names.headerPicture = PopString();
  dictor_->Setup(names);
}

void TVxDictorObject::MsgSetDoneRoutine() { doneRoutine_ = PopInt(); }

void TVxDictorObject::MsgGetResult() { PushInt(dictor_->Result()); }

}  // namespace vx
