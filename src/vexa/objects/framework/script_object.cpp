#include "vexa/objects/framework/script_object.h"

#include "ka/internal_check.h"
#include "vexa/core/text_values.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx {

EVxInvalidHandle::EVxInvalidHandle(TVxHandle handle, int32_t expectedClass)
    : ka::Exception("TVxScriptObject: handle $" + TVxObjectManager::HandleDigits(handle) +
                    " names no object of class " + std::to_string(expectedClass)) {}

void TVxScriptObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_OBJECT_MESSAGES(VX_MESSAGE_CASE)
    default: TVxObject::HandleMessage(message);
  }
}

void TVxScriptObject::MsgGetProp() { PushString(GetTextValue(properties_, PopString())); }

void TVxScriptObject::MsgSetProp() {
  const std::string value = PopString();
  const std::string name = PopString();
  SetProperty(name, value);
}

void TVxScriptObject::SetProperty(std::string_view name, std::string_view value) {
  properties_ = SetTextValue(properties_, name, value);
}

TVxView* TVxScriptObject::View() const { return Manager().View(); }

ka::TBackground* TVxScriptObject::Background() const {
  const TVxSystemToView* host = CurrentSystemHost();
  return host ? host->SceneBackground() : nullptr;
}

void TVxScriptObject::RunProc(int32_t routine) { Manager().Processor().Run(routine); }

void TVxScriptObject::RunEventRoutine(int32_t routine, std::initializer_list<int32_t> values) {
  if (routine == 0) return;
  BeforeEventHandler();
  TVxObjectInUse inUse(*this);
  PushInt(Handle());
  for (int32_t value : values) PushInt(value);
  RunProc(routine);
}

void TVxScriptObject::RunGuardedEventRoutine(int32_t routine,
                                             std::initializer_list<int32_t> values) {
  if (routine == 0) return;
  RunGuarded(Manager().Processor(), [&] { RunEventRoutine(routine, values); });
}

std::string TVxScriptObject::LiteralText(int32_t address) const {
  return std::string(Manager().Processor().ImagePointer(address));
}

int32_t TVxScriptObject::PopInt() { return Manager().Stack().Pop(); }

bool TVxScriptObject::PopBool() { return (PopInt() & 0xFF) != 0; }

std::string TVxScriptObject::PopString() {
  TVxStringObject& source = PopObject<TVxStringObject>(TVxStringObject::kClassIndex);
  std::string text = source.Text();
  Manager().SendMsg(source.Handle(), kMsgDestroy);
  return text;
}

void TVxScriptObject::PushInt(int32_t value) { Manager().Stack().Push(value); }

TVxHandle TVxScriptObject::NewString(std::string_view text) {
  auto* created =
      dynamic_cast<TVxStringObject*>(&Manager().NewObject(TVxStringObject::kClassIndex));
  ka::InternalCheck(created != nullptr, "TVxScriptObject: class 0 is not the String object");
  created->SetText(text);
  return created->Handle();
}

void TVxScriptObject::PushString(std::string_view text) { PushInt(NewString(text)); }

TVxObject* TVxScriptObject::LiveObjectOfClass(TVxHandle handle, int32_t classIndex) const {
  TVxObject* object = Manager().Find(handle);
  return object && object->ClassIndex() == classIndex ? object : nullptr;
}

void TVxScriptObject::RejectHandle(TVxHandle handle, int32_t expectedClass) const {
  Manager().ReportInvalidHandle(handle);
  throw EVxInvalidHandle(handle, expectedClass);
}

}  // namespace vx
