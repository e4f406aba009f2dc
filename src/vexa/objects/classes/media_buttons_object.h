#pragma once

// Class 6: a six-button control strip on the scene background. Five buttons drive the player
// whose director it is given to; a click on the text button runs the text-button routine with
// the strip's handle.

#include <cstdint>

#include "vexa/media/media_controls.h"
#include "vexa/media/media_widget_guard.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxMediaButtonsObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::MediaButtons::kClass;

  void HandleMessage(int32_t message) override;

  TVxMediaControls& Strip() const { return *strip_; }

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_MEDIA_BUTTONS_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void TextButtonClick();

  // Freed by itself once the click it may be inside has returned.
  TVxMediaWidgetGuard<TVxMediaControls> strip_;
  int32_t textButtonRoutine_ = 0;
};

}  // namespace vx
