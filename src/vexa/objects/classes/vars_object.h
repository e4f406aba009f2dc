#pragma once

// Class 22: named texts that a scene script keeps for itself, in memory only. It is scene-scoped
// like every object until its message 0 lets it outlive the scene transitions.

#include <cstdint>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/reg.h"

namespace vx {

class TVxVarsObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Vars::kClass;

  void HandleMessage(int32_t message) override;

 private:
  VX_VARS_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  TVxReg vars_;
};

}  // namespace vx
