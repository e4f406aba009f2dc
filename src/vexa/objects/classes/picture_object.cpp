#include "vexa/objects/classes/picture_object.h"

#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "platform/graphics/bitmap.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/graphics/button.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/objects/framework/shift_state.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxPictureObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  button_ = new TVxButton(background);
  button_->OnMouseUp = [this](TVxButton&, plat::MouseButton button, const plat::ShiftState& shift,
                              int x, int y) { MouseUp(button, shift, x, y); };
  button_->show();
}

void TVxPictureObject::OnDestroy() {
  button_->OnMouseUp = nullptr;
  button_->Destroy();
  button_ = nullptr;
}

// When the routine destroys the picture, the object and its button go as the routine and the
// button's event return; nothing here touches either afterwards.
void TVxPictureObject::MouseUp(plat::MouseButton button, const plat::ShiftState& shift, int x,
                               int y) {
  RunGuardedEventRoutine(mouseUpRoutine_,
                         {static_cast<int32_t>(button), ShiftStateToInt(shift), x, y});
}

void TVxPictureObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_PICTURE_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxPictureObject::MsgLoadImage() {
  plat::Bitmap bitmap;
  plat::BitmapPicture picture(bitmap);
  ResManager().LoadImageResource(picture, PopString());
  button_->SetBitmap(bitmap);
}

void TVxPictureObject::MsgSetMouseUpRoutine() { mouseUpRoutine_ = PopInt(); }

void TVxPictureObject::MsgSetLeft() { button_->move(PopInt(), button_->y()); }

void TVxPictureObject::MsgSetTop() { button_->move(button_->x(), PopInt()); }

void TVxPictureObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  button_->setGeometry(left, top, width, height);
}

}  // namespace vx
