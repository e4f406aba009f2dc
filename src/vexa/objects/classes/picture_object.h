#pragma once

// Class 18: a picture on the scene background, a bitmap button that reports the release of any
// mouse button to its mouse-up routine. The help box's background, print and close buttons are
// pictures; the close button's routine destroys the button itself.

#include <cstdint>

#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxButton;

class TVxPictureObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Picture::kClass;

  void HandleMessage(int32_t message) override;

  // The control, for tests.
  TVxButton& Button() const { return *button_; }

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_PICTURE_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void MouseUp(plat::MouseButton button, const plat::ShiftState& shift, int x, int y);

  // Freed through its Destroy, so that a routine that destroys the object from the button's
  // own event leaves the button alive until that event returns.
  TVxButton* button_ = nullptr;
  int32_t mouseUpRoutine_ = 0;
};

}  // namespace vx
