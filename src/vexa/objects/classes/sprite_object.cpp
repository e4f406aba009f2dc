#include "vexa/objects/classes/sprite_object.h"

#include "ka/background.h"
#include "ka/bitmap_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/picture/bitmap_picture.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/classes/text_object.h"
#include "vexa/objects/drag_geometry/drag_geometry.h"
#include "vexa/objects/framework/shift_state.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// Event routines receive 0 for the left, 1 for the right and 2 for the middle button.
int32_t ButtonValue(ka::TMouseButton button) { return static_cast<int32_t>(button); }

}  // namespace

void TVxSpriteObject::OnCreate() {
  sprite_ = ka::MakeSprite<ka::TFrameSprite>();
  sprite_->SetBackground(Background());
  BindEvents();
  sprite_->Caption().SetVertAlignment(ka::TAlignment::Center);
  auto& text = dynamic_cast<TVxTextObject&>(Manager().NewObject(TVxTextObject::kClassIndex));
  text.SetSceneScoped(false);
  text.BindDrawText(sprite_->Caption());
  textObject_ = text.Handle();
  SceneInitialProps().ApplyTo(*sprite_);
}

void TVxSpriteObject::OnDestroy() {
  // The program may have destroyed the text object itself; handles are never used twice.
  if (auto* text = dynamic_cast<TVxTextObject*>(Manager().Find(textObject_))) {
    text->Unbind();
    Manager().SendMsg(textObject_, kMsgDestroy);
  }
  // Leaves the background; while a sprite event runs, the engine frees it when that returns.
  sprite_.reset();
}

void TVxSpriteObject::BindEvents() {
  sprite_->OnMouseDown = [this](ka::TSprite&, ka::TMouseButton button, const ka::TShiftState& shift,
                                int32_t x, int32_t y) { MouseDown(button, shift, x, y); };
  sprite_->OnMouseUp = [this](ka::TSprite&, ka::TMouseButton button, const ka::TShiftState& shift,
                              int32_t x, int32_t y) { MouseUp(button, shift, x, y); };
  sprite_->OnBeginMove = [this](ka::TSprite&) {
    RunEvent([this] { RunEventRoutine(beginMoveRoutine_); });
  };
  sprite_->OnEndMove = [this](ka::TSprite&) {
    RunEvent([this] { RunEventRoutine(endMoveRoutine_); });
  };
  // The step goes where the engine computed, whatever the routine does.
  sprite_->OnMove = [this](ka::TSprite&, ka::TPoint, ka::TPoint&, bool&) {
    RunEvent([this] { RunEventRoutine(moveRoutine_); });
  };
}

template <class Body>
void TVxSpriteObject::RunEvent(Body&& body) {
  TVxObjectInUse inUse(*this);
  RunGuarded(Manager().Processor(), body);
}

void TVxSpriteObject::MouseDown(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x,
                                int32_t y) {
  RunEvent([&] {
    if (!clickSound_.empty()) {
      if (TVxSystemObject* system = CurrentSystemObject()) system->PlayAudioResource(clickSound_);
      // Waiting for the sound runs pending messages, which may have destroyed the sprite.
      if (Destroyed()) return;
    }
    RunEventRoutine(mouseDownRoutine_, {ButtonValue(button), ShiftStateToInt(shift), x, y});
  });
}

void TVxSpriteObject::MouseUp(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x,
                              int32_t y) {
  RunEvent([&] {
    if (mouseUpRoutine_ != 0) {
      RunEventRoutine(mouseUpRoutine_, {ButtonValue(button), ShiftStateToInt(shift), x, y});
    } else if (x >= 0 && x < sprite_->GetWidth() && y >= 0 && y < sprite_->GetHeight()) {
      Click();
    }
  });
}

void TVxSpriteObject::Click() {
  if (clickRoutine_ != 0) {
    RunEventRoutine(clickRoutine_);
  } else if (targetScene_ != 0) {
    // To the System object, the oldest object.
    PushInt(targetScene_);
    Manager().SendMsg(Manager().GetObject(0).Handle(), protocol::System::kTransitionTo);
  }
}

void TVxSpriteObject::LoadImage(const std::string& image, std::string_view maskKind) {
  plat::Bitmap strip;
  plat::BitmapPicture picture(strip);
  ResManager().LoadImageResource(picture, image);
  const bool colourMask = maskKind == kMaskKindColor;
  if (colourMask) ka::MakeMaskGlyph(strip);
  ka::TUpdateLock lock(sprite_->Background());
  sprite_->SetBitmap(strip);
  imageName_ = image;
  // Any other kind leaves the masked flag as it was.
  if (colourMask || maskKind == kMaskKindBitmap) sprite_->SetMasked(true);
}

TVxHandle TVxSpriteObject::SpriteAtSameCenter(std::string_view pattern) const {
  const ka::TPoint centre = CenterPoint();
  for (const TVxSceneSprite* other : SpriteObjects(Manager())) {
    if (other != this && other->CenterPoint() == centre &&
        IsInGroups(other->GetGroups(), pattern)) {
      return other->Handle();
    }
  }
  return 0;
}

int32_t TVxSpriteObject::CaptionTextWidth() const {
  // Text is measured by the font alone, so any canvas measures as the background's does.
  plat::Bitmap scratch(1, 1);
  plat::Canvas canvas(scratch);
  return sprite_->Caption().TextWidth(canvas);
}

void TVxSpriteObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_SPRITE_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxSpriteObject::MsgSetLeft() { sprite_->SetLeft(PopInt()); }

void TVxSpriteObject::MsgGetLeft() { PushInt(sprite_->Left()); }

void TVxSpriteObject::MsgSetTop() { sprite_->SetTop(PopInt()); }

void TVxSpriteObject::MsgGetTop() { PushInt(sprite_->Top()); }

void TVxSpriteObject::MsgSetVisible() { sprite_->SetVisible(PopBool()); }

void TVxSpriteObject::MsgGetVisible() { PushBool(sprite_->Visible()); }

void TVxSpriteObject::MsgSetFrameIndex() { sprite_->SetFrameIndex(PopInt()); }

void TVxSpriteObject::MsgGetFrameIndex() { PushInt(sprite_->FrameIndex()); }

void TVxSpriteObject::MsgSetFrameCount() { sprite_->SetFrameCount(PopInt()); }

void TVxSpriteObject::MsgGetFrameCount() { PushInt(sprite_->FrameCount()); }

void TVxSpriteObject::MsgLoadImage() { LoadImage(PopString(), {}); }

void TVxSpriteObject::MsgSetClickRoutine() { clickRoutine_ = PopInt(); }

void TVxSpriteObject::MsgGetClickRoutine() { PushInt(clickRoutine_); }

void TVxSpriteObject::MsgSetBounds() {
  const int32_t height = PopInt();
  const int32_t width = PopInt();
  const int32_t top = PopInt();
  const int32_t left = PopInt();
  sprite_->SetBounds(left, top, width, height);
}

void TVxSpriteObject::MsgSetClickSound() { clickSound_ = PopString(); }

void TVxSpriteObject::MsgSetCanMove() { sprite_->SetCanMove(PopBool()); }

void TVxSpriteObject::MsgSetDragRect() {
  ka::TRect rect;
  rect.Bottom = PopInt();
  rect.Right = PopInt();
  rect.Top = PopInt();
  rect.Left = PopInt();
  sprite_->SetDragRect(rect);
}

void TVxSpriteObject::MsgSetEndMoveRoutine() { endMoveRoutine_ = PopInt(); }

void TVxSpriteObject::MsgSetGroups() { SetGroups(PopString()); }

void TVxSpriteObject::MsgGetGroups() { PushString(GetGroups()); }

void TVxSpriteObject::MsgSetMasked() { sprite_->SetMasked(true); }

void TVxSpriteObject::MsgSetBeginMoveRoutine() { beginMoveRoutine_ = PopInt(); }

void TVxSpriteObject::MsgGetCenterX() { PushInt(sprite_->GetCenterPoint().X); }

void TVxSpriteObject::MsgGetCenterY() { PushInt(sprite_->GetCenterPoint().Y); }

void TVxSpriteObject::MsgGetDragStartCenterX() { PushInt(sprite_->DragStartCenter().X); }

void TVxSpriteObject::MsgGetDragStartCenterY() { PushInt(sprite_->DragStartCenter().Y); }

void TVxSpriteObject::MsgSetCaption() { sprite_->Caption().SetText(PopString()); }

void TVxSpriteObject::MsgSetCaptionColor() {
  plat::Font font = sprite_->Caption().Font();
  font.color = PopInt();
  sprite_->Caption().SetFont(font);
}

void TVxSpriteObject::MsgGetCaptionTextWidth() { PushInt(CaptionTextWidth()); }

void TVxSpriteObject::MsgGetWidth() { PushInt(sprite_->GetWidth()); }

void TVxSpriteObject::MsgGetHeight() { PushInt(sprite_->GetHeight()); }

void TVxSpriteObject::MsgSetMoveRoutine() { moveRoutine_ = PopInt(); }

void TVxSpriteObject::MsgSetEnabled() { sprite_->SetEnabled(PopBool()); }

void TVxSpriteObject::MsgSetTargetScene() { targetScene_ = PopInt(); }

void TVxSpriteObject::MsgGetTargetScene() { PushInt(targetScene_); }

void TVxSpriteObject::MsgGetFreeInt() { PushInt(freeInt_); }

void TVxSpriteObject::MsgSetFreeInt() { freeInt_ = PopInt(); }

void TVxSpriteObject::MsgGetTextObject() { PushInt(textObject_); }

void TVxSpriteObject::MsgSetMouseUpRoutine() { mouseUpRoutine_ = PopInt(); }

void TVxSpriteObject::MsgSetStoredWidth() { sprite_->SetWidth(PopInt()); }

void TVxSpriteObject::MsgSetStoredHeight() { sprite_->SetHeight(PopInt()); }

void TVxSpriteObject::MsgSetFreeText() { freeText_ = PopString(); }

void TVxSpriteObject::MsgGetFreeText() { PushString(freeText_); }

void TVxSpriteObject::MsgSetMouseDownRoutine() { mouseDownRoutine_ = PopInt(); }

void TVxSpriteObject::MsgGetCanMove() { PushBool(sprite_->CanMove()); }

void TVxSpriteObject::MsgBringToFront() { sprite_->BringToFront(); }

void TVxSpriteObject::MsgFindSpriteAtCenter() { PushInt(SpriteAtSameCenter(PopString())); }

void TVxSpriteObject::MsgSetFilled() { sprite_->SetFilled(PopBool()); }

void TVxSpriteObject::MsgSetFillColor() { sprite_->SetFillColor(PopInt()); }

void TVxSpriteObject::MsgSetCenterPoint() {
  const int32_t y = PopInt();
  const int32_t x = PopInt();
  sprite_->SetCenterPoint({x, y});
}

void TVxSpriteObject::MsgGetPixel() {
  const int32_t y = PopInt();
  const int32_t x = PopInt();
  PushInt(sprite_->GetPixel(x, y));
}

void TVxSpriteObject::MsgLoadMaskedImage() {
  const std::string maskKind = PopString();
  LoadImage(PopString(), maskKind);
}

void TVxSpriteObject::MsgSendToBack() { sprite_->SendToBack(); }

void TVxSpriteObject::MsgGetImageName() { PushString(imageName_); }

void TVxSpriteObject::MsgSetMaskMouse() { sprite_->SetMaskMouse(PopBool()); }

void TVxSpriteObject::MsgAdjustToCaptionWidth() {
  PushInt(sprite_->AdjustToCaptionWidth(PopInt()));
}

}  // namespace vx
