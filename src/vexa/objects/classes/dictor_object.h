#pragma once

// Class 16: a dictation exercise that fills the scene from the background's top left corner. A
// click on its done area runs the done routine, which reads the result and leaves the scene.

#include <cstdint>
#include <memory>

#include "vexa/exercises/dictation_control.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxDictorObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Dictor::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_DICTOR_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void Done();

  std::unique_ptr<TVxDictationControl> dictor_;
  int32_t doneRoutine_ = 0;
};

}  // namespace vx
