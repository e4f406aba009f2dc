#include "vexa/objects/classes/media_buttons_object.h"

#include "ka/assertion.h"
#include "ka/background.h"
#include "platform/graphics/bitmap.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxMediaButtonsObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  strip_ = new TVxMediaControls(background);
  strip_->OnTextButtonClick = [this](TVxMediaControls&) { TextButtonClick(); };
}

void TVxMediaButtonsObject::OnDestroy() {
  // Clearing the strip's click handlers also cuts it off from the director it was given to.
  if (strip_) strip_->DestroyLater();
}

void TVxMediaButtonsObject::TextButtonClick() { RunGuardedEventRoutine(textButtonRoutine_); }

void TVxMediaButtonsObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_MEDIA_BUTTONS_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxMediaButtonsObject::MsgMoveTo() {
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  strip_->move(left, top);
}

void TVxMediaButtonsObject::MsgLoadImage() {
  plat::Bitmap bitmap;
  plat::BitmapPicture picture(bitmap);
  ResManager().LoadImageResource(picture, PopString());
  strip_->SetBitmap(bitmap);
}

void TVxMediaButtonsObject::MsgGetTextButtonRoutine() { PushInt(textButtonRoutine_); }

void TVxMediaButtonsObject::MsgSetTextButtonRoutine() { textButtonRoutine_ = PopInt(); }

void TVxMediaButtonsObject::MsgSetTextButtonVisible() { strip_->SetTextButtonVisible(PopBool()); }

void TVxMediaButtonsObject::MsgSetTextButtonEnabled() { strip_->SetTextButtonEnabled(PopBool()); }

}  // namespace vx
