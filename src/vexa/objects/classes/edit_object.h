#pragma once

// Class 13: a one-line edit box on the scene background, in which the learner types an answer.
// The Enter key types nothing there; it runs the Enter routine when there is one. The box's
// font is reached through a font object that the edit object owns and keeps for its lifetime.

#include <cstdint>
#include <memory>

#include "platform/gui/edit_box.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxEditObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Edit::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  class EditFont;

  VX_EDIT_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void Enter();

  std::unique_ptr<plat::EditBox> editBox_;
  TVxHandle fontObject_ = 0;
  int32_t enterRoutine_ = 0;
};

}  // namespace vx
