#pragma once

// Class 12: the comment window, a floating window that plays a spoken comment with its text. It
// is made hidden with its background loaded, at (0, 0), and shows a comment through message 0,
// after all media stopped; it goes with the object, so a scene change closes it and its sound.
// The media stopped by every clip and scene change leave its own player alone.

#include <cstdint>

#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxCommentForm;

class TVxCommentWindowObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::CommentWindow::kClass;

  void HandleMessage(int32_t message) override;

  // nullptr once the object is destroyed.
  TVxCommentForm* Form() const { return form_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_COMMENT_WINDOW_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // A window of the main form, which goes only after the course program's objects.
  TVxCommentForm* form_ = nullptr;
};

}  // namespace vx
