#pragma once

// Class 20: the editable combo box of the login scene, in which the learner types a user name
// or picks one of the users directory's, on the scene background. The Enter key types nothing
// there; it runs the Enter routine (the box) when there is one.

#include <cstdint>
#include <memory>

#include "platform/gui/combo_box.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxUserListComboBoxObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::UserListComboBox::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_USER_LIST_COMBO_BOX_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void Enter();

  std::unique_ptr<plat::ComboBox> comboBox_;
  int32_t enterRoutine_ = 0;
};

}  // namespace vx
