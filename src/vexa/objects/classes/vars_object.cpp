#include "vexa/objects/classes/vars_object.h"

#include <string>

namespace vx {

void TVxVarsObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_VARS_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxVarsObject::MsgSetSceneScoped() { SetSceneScoped(PopBool()); }

void TVxVarsObject::MsgDeleteAll() { vars_.DeleteMatching({}, {}); }

void TVxVarsObject::MsgSetStr() {
  const std::string value = PopString();
  vars_.SetStr(PopString(), value);
}

void TVxVarsObject::MsgGetStr() {
  const std::string fallback = PopString();
  PushString(vars_.GetStr(PopString(), fallback));
}

}  // namespace vx
