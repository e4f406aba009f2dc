#pragma once

// Class 8: a view of course pages on the scene background. A click on a link runs the hot-spot
// routine with the link's target; the view itself follows no link. The resource name is the
// page that message 1 loaded last.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"
#include "vexa/html/html_viewer.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxHtmlViewerObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::HtmlViewer::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_HTML_VIEWER_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void HotSpotClick(const std::string& href);
  void MouseUp(plat::MouseButton button, const plat::ShiftState& shift, int x, int y);

  std::unique_ptr<TVxHTMLViewer> viewer_;
  std::string resName_;
  int32_t hotSpotRoutine_ = 0;
  int32_t mouseUpRoutine_ = 0;
};

}  // namespace vx
