#include "vexa/objects/classes/comment_window_object.h"

#include "ka/background.h"
#include "vexa/html/comment_form.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/res/res_manager.h"

namespace vx {

void TVxCommentWindowObject::OnCreate() {
  ka::TBackground* background = Background();
  // Bytecode that runs inside the form's passes of the message queue may destroy this object;
  // the object itself is kept until the message returns, so the form asks it.
  form_ = new TVxCommentForm(background != nullptr ? background->window() : nullptr, ResManager(),
                             [this] { return !Destroyed(); });
  form_->LoadContent();
  form_->move(0, 0);
}

void TVxCommentWindowObject::OnDestroy() {
  if (form_ != nullptr) form_->DestroyLater();
  form_ = nullptr;
}

void TVxCommentWindowObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_COMMENT_WINDOW_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxCommentWindowObject::MsgShowComment() {
  const std::string link = PopString();
  // Stopping a player may run its notification routine, which may destroy this object.
  if (TVxSystemObject* system = CurrentSystemObject()) system->StopAllMedia();
  if (Destroyed()) return;
  form_->ShowComment(link);
}

}  // namespace vx
