#include "vexa/objects/classes/person_object.h"

#include <string>

#include "ka/assertion.h"
#include "ka/background.h"
#include "platform/graphics/bitmap.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/graphics/person.h"
#include "vexa/objects/framework/input_lock.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

plat::Bitmap LoadBitmap(const std::string& image) {
  plat::Bitmap bitmap;
  plat::BitmapPicture picture(bitmap);
  ResManager().LoadImageResource(picture, image);
  return bitmap;
}

}  // namespace

void TVxPersonObject::OnCreate() {
  ka::TBackground* background = Background();
  ka::Assert(background != nullptr, kScriptObjectsUnit);
  person_ = new TVxPerson(background);
  person_->OnRegionClick = [this](TVxPerson&, int region) { RegionClick(region); };
  person_->show();
}

void TVxPersonObject::OnDestroy() {
  person_->OnRegionClick = nullptr;
  person_->Destroy();
  person_ = nullptr;
}

// When the routine destroys the person, its control is freed as its press event returns.
void TVxPersonObject::RegionClick(int region) { RunGuardedEventRoutine(regionRoutine_, {region}); }

void TVxPersonObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_PERSON_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxPersonObject::MsgSetPosition() {
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  person_->move(left, top);
}

void TVxPersonObject::MsgLoadPicture() { person_->SetPicture(LoadBitmap(PopString())); }

void TVxPersonObject::MsgLoadHitMap() { person_->SetHitMap(LoadBitmap(PopString())); }

void TVxPersonObject::MsgGetText1() { PushString(text1_); }

void TVxPersonObject::MsgSetText1() { text1_ = PopString(); }

void TVxPersonObject::MsgGetText2() { PushString(text2_); }

void TVxPersonObject::MsgSetText2() { text2_ = PopString(); }

void TVxPersonObject::MsgGetText3() { PushString(text3_); }

void TVxPersonObject::MsgSetText3() { text3_ = PopString(); }

void TVxPersonObject::MsgSetRegionRoutine() { regionRoutine_ = PopInt(); }

}  // namespace vx
