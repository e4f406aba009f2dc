/*
 * Ties a frame sprite to the bytecode program in both directions. Numbered messages come in
 * through HandleMessage, which pops operands off the program's stack, works on the sprite and
 * pushes results. Mouse and drag callbacks go out through RunEvent to the routines whose numbers
 * the program has stored here. OnCreate has to run before any of this, because both directions
 * work on sprite_, and OnDestroy ends it. A routine may destroy this very object, so code that
 * goes on after running one must test Destroyed() before it uses sprite_.
 */
#include "vexa/objects/sprite_object.h"

#include "ka/background.h"
#include "ka/bitmap_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "vexa/graphics/scene_initial_props.h"
#include "vexa/objects/drag_geometry.h"
#include "vexa/objects/shift_state.h"
#include "vexa/objects/system_object.h"
#include "vexa/objects/text_object.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// Event routines receive 0 for the left, 1 for the right and 2 for the middle button.
int32_t ButtonValue(ka::TMouseButton button) { return static_cast<int32_t>(button); }

}  // namespace

// Builds the sprite first, then a text object that works directly on the sprite's caption. Only
// the text object's handle is kept, since the program can destroy that object by itself.
void TVxSpriteObject::OnCreate() {
  sprite_ = ka::MakeSprite<ka::TFrameSprite>();
  sprite_->SetBackground(Background());
  BindEvents();
  sprite_->Caption().SetVertAlignment(ka::TAlignment::Center);
  // The cast to a reference throws std::bad_cast if the manager makes some other type for this
  // class index, so text is never null below.
  auto& text = dynamic_cast<TVxTextObject&>(Manager().NewObject(TVxTextObject::kClassIndex));
  text.SetSceneScoped(false);
  text.BindDrawText(sprite_->Caption());
  textObject_ = text.Handle();
  // Applied last, so where the scene's initial properties touch a setting made above, they win.
  SceneInitialProps().ApplyTo(*sprite_);
}

void TVxSpriteObject::OnDestroy() {
  // The program may have destroyed the text object itself; handles are never used twice.
  if (auto* text = dynamic_cast<TVxTextObject*>(Manager().Find(textObject_))) {
    // Unbinding comes before the destroy message and the reset below, because the text object
    // refers to a caption that lives inside sprite_.
    text->Unbind();
    Manager().SendMsg(textObject_, kMsgDestroy);
  }
  // Leaves the background; while a sprite event runs, the engine frees it when that returns.
  sprite_.reset();
}

// The callbacks capture a plain this. That holds because the object owns the sprite, and RunEvent
// keeps the object in memory while a callback is working.
void TVxSpriteObject::BindEvents() {
  sprite_->OnMouseDown = [this](ka::TSprite&, ka::TMouseButton button, const ka::TShiftState& shift, int32_t x,
                                int32_t y) { MouseDown(button, shift, x, y); };
  sprite_->OnMouseUp = [this](ka::TSprite&, ka::TMouseButton button, const ka::TShiftState& shift, int32_t x,
                              int32_t y) { MouseUp(button, shift, x, y); };
  sprite_->OnBeginMove = [this](ka::TSprite&) { RunEvent([this] { RunEventRoutine(beginMoveRoutine_); }); };
  sprite_->OnEndMove = [this](ka::TSprite&) { RunEvent([this] { RunEventRoutine(endMoveRoutine_); }); };
  // The step goes where the engine computed, whatever the routine does.
  sprite_->OnMove = [this](ka::TSprite&, ka::TPoint, ka::TPoint&, bool&) {
    RunEvent([this] { RunEventRoutine(moveRoutine_); });
  };
}

template <class Body>
void TVxSpriteObject::RunEvent(Body&& body) {
  // Declared before the guarded run and so released after it. The body can still read members,
  // Destroyed() among them, when a routine has just destroyed the object.
  TVxObjectInUse inUse(*this);
  RunGuarded(Manager().Processor(), body);
}

void TVxSpriteObject::MouseDown(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x, int32_t y) {
  RunEvent([&] {
    if (!clickSound_.empty()) {
      // Without a System object the press is silent, but the routine below still runs.
      if (TVxSystemObject* system = CurrentSystemObject()) system->PlayAudioResource(clickSound_);
      // Waiting for the sound runs pending messages, which may have destroyed the sprite.
      if (Destroyed()) return;
    }
    // A right press at 10, 20 passes 1, the shift state as an integer, 10 and 20. The routine
    // number is handed on even when it is 0, unlike in MouseUp, where 0 selects the click.
    RunEventRoutine(mouseDownRoutine_, {ButtonValue(button), ShiftStateToInt(shift), x, y});
  });
}

// The bounds test takes x and y relative to the sprite's own corner and leaves out the right and
// bottom edges: at a width of 100, x = 99 is still a click and x = 100 is not.
void TVxSpriteObject::MouseUp(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x, int32_t y) {
  RunEvent([&] {
    if (mouseUpRoutine_ != 0) {
      RunEventRoutine(mouseUpRoutine_, {ButtonValue(button), ShiftStateToInt(shift), x, y});
    } else if (x >= 0 && x < sprite_->GetWidth() && y >= 0 && y < sprite_->GetHeight()) {
      Click();
    }
  });
}

// A click routine takes precedence over the target scene; with neither set, the click does
// nothing.
void TVxSpriteObject::Click() {
  if (clickRoutine_ != 0) {
    RunEventRoutine(clickRoutine_);
  } else if (targetScene_ != 0) {
    // To the System object, the oldest object.
    PushInt(targetScene_);
    // The scene number has to be on the stack before the message is sent, since the receiver takes
    // its operand from there.
    Manager().SendMsg(Manager().GetObject(0).Handle(), protocol::System::kTransitionTo);
  }
}

// The name is stored only after the bitmap is in place, so if loading or setting it throws,
// imageName_ still names the previous image.
void TVxSpriteObject::LoadImage(const std::string& image, std::string_view maskKind) {
  plat::Bitmap strip;
  ResManager().LoadImageResource(strip, image);
  const bool colourMask = maskKind == kMaskKindColor;
  // Only the colour kind has a mask made from the strip; for the bitmap kind the strip is used as
  // loaded.
  if (colourMask) ka::MakeMaskGlyph(strip);
  // Held until the function returns, so the new bitmap and the masked flag fall within one update
  // of the background.
  ka::TUpdateLock lock(sprite_->Background());
  sprite_->SetBitmap(strip);
  imageName_ = image;
  // Any other kind leaves the masked flag as it was.
  if (colourMask || maskKind == kMaskKindBitmap) sprite_->SetMasked(true);
}

// Centres must be equal exactly, so a sprite one pixel off is not found. Of several matches, the
// first in the order of SpriteObjects is returned.
TVxHandle TVxSpriteObject::SpriteAtSameCenter(std::string_view pattern) const {
  const ka::TPoint centre = CenterPoint();
  for (TVxSpriteObject* other : SpriteObjects(Manager())) {
    if (other != this && other->CenterPoint() == centre && IsInGroups(other->GetGroups(), pattern)) {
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

// Operands come off the stack in the reverse of the order in which they were pushed, and a result
// goes on after the operands are gone. A new case must keep that balance, or later messages read
// the wrong values.
void TVxSpriteObject::HandleMessage(int32_t message) {
  using M = protocol::Sprite;
  // The frame sprite exists from OnCreate (message -2) to OnDestroy (-3).
  if (message < 0) return TVxScriptObject::HandleMessage(message);
  // Taken only after the test above, because sprite_ is still empty when the creation message
  // arrives.
  ka::TFrameSprite& sprite = *sprite_;
  switch (message) {
    case M::kSetLeft:
      sprite.SetLeft(PopInt());
      break;
    case M::kGetLeft:
      PushInt(sprite.Left());
      break;
    case M::kSetTop:
      sprite.SetTop(PopInt());
      break;
    case M::kGetTop:
      PushInt(sprite.Top());
      break;
    case M::kSetVisible:
      sprite.SetVisible(PopBool());
      break;
    case M::kGetVisible:
      PushBool(sprite.Visible());
      break;
    case M::kSetFrameIndex:
      sprite.SetFrameIndex(PopInt());
      break;
    case M::kGetFrameIndex:
      PushInt(sprite.FrameIndex());
      break;
    case M::kSetFrameCount:
      sprite.SetFrameCount(PopInt());
      break;
    case M::kGetFrameCount:
      PushInt(sprite.FrameCount());
      break;
    case M::kLoadImage:
      // The empty mask kind matches neither known kind: no mask is made and the masked flag stays
      // as it is.
      LoadImage(PopString(), {});
      break;
    case M::kSetClickRoutine:
      clickRoutine_ = PopInt();
      break;
    case M::kGetClickRoutine:
      PushInt(clickRoutine_);
      break;
    case M::kSetBounds: {
      // Pushed as left, top, width, height. Each pop is a statement of its own because C++ does
      // not fix the order in which call arguments are evaluated.
      const int32_t height = PopInt();
      const int32_t width = PopInt();
      const int32_t top = PopInt();
      const int32_t left = PopInt();
      sprite.SetBounds(left, top, width, height);
      break;
    }
    case M::kSetClickSound:
      clickSound_ = PopString();
      break;
    case M::kSetCanMove:
      sprite.SetCanMove(PopBool());
      break;
    case M::kSetDragRect: {
      ka::TRect rect;
      rect.Bottom = PopInt();
      rect.Right = PopInt();
      rect.Top = PopInt();
      rect.Left = PopInt();
      sprite.SetDragRect(rect);
      break;
    }
    case M::kSetEndMoveRoutine:
      endMoveRoutine_ = PopInt();
      break;
    case M::kSetGroups:
      SetGroups(PopString());
      break;
    case M::kGetGroups:
      PushString(GetGroups());
      break;
    case M::kSetMasked:
      // Takes no operand: this message can turn the flag on but not off.
      sprite.SetMasked(true);
      break;
    case M::kSetBeginMoveRoutine:
      beginMoveRoutine_ = PopInt();
      break;
    case M::kGetCenterX:
      PushInt(sprite.GetCenterPoint().X);
      break;
    case M::kGetCenterY:
      PushInt(sprite.GetCenterPoint().Y);
      break;
    case M::kGetDragStartCenterX:
      PushInt(sprite.DragStartCenter().X);
      break;
    case M::kGetDragStartCenterY:
      PushInt(sprite.DragStartCenter().Y);
      break;
    case M::kSetCaption:
      sprite.Caption().SetText(PopString());
      break;
    case M::kSetCaptionColor: {
      // The colour is changed in a copy of the font and given back through SetFont, so the other
      // font settings carry over.
      plat::Font font = sprite.Caption().Font();
      font.color = PopInt();
      sprite.Caption().SetFont(font);
      break;
    }
    case M::kGetCaptionTextWidth:
      PushInt(CaptionTextWidth());
      break;
    case M::kGetWidth:
      PushInt(sprite.GetWidth());
      break;
    case M::kGetHeight:
      PushInt(sprite.GetHeight());
      break;
    case M::kSetMoveRoutine:
      moveRoutine_ = PopInt();
      break;
    case M::kSetEnabled:
      sprite.SetEnabled(PopBool());
      break;
    case M::kSetTargetScene:
      targetScene_ = PopInt();
      break;
    case M::kGetTargetScene:
      PushInt(targetScene_);
      break;
    case M::kGetFreeInt:
      PushInt(freeInt_);
      break;
    case M::kSetFreeInt:
      freeInt_ = PopInt();
      break;
    case M::kGetTextObject:
      // The handle is not cleared when the program destroys the text object; it then simply finds
      // nothing.
      PushInt(textObject_);
      break;
    case M::kSetMouseUpRoutine:
      mouseUpRoutine_ = PopInt();
      break;
    case M::kSetStoredWidth:
      sprite.SetWidth(PopInt());
      break;
    case M::kSetStoredHeight:
      sprite.SetHeight(PopInt());
      break;
    case M::kSetFreeText:
      freeText_ = PopString();
      break;
    case M::kGetFreeText:
      PushString(freeText_);
      break;
    case M::kSetMouseDownRoutine:
      mouseDownRoutine_ = PopInt();
      break;
    case M::kGetCanMove:
      PushBool(sprite.CanMove());
      break;
    case M::kBringToFront:
      sprite.BringToFront();
      break;
    case M::kFindSpriteAtCenter:
      PushInt(SpriteAtSameCenter(PopString()));
      break;
    case M::kSetFilled:
      sprite.SetFilled(PopBool());
      break;
    case M::kSetFillColor:
      sprite.SetFillColor(PopInt());
      break;
    case M::kSetCenterPoint: {
      const int32_t y = PopInt();
      const int32_t x = PopInt();
      sprite.SetCenterPoint({x, y});
      break;
    }
    case M::kGetPixel: {
      const int32_t y = PopInt();
      const int32_t x = PopInt();
      PushInt(sprite.GetPixel(x, y));
      break;
    }
    case M::kLoadMaskedImage: {
      // The mask kind lies above the image name, so it must be popped into a local before the call
      // pops the name.
      const std::string maskKind = PopString();
      LoadImage(PopString(), maskKind);
      break;
    }
    case M::kSendToBack:
      sprite.SendToBack();
      break;
    case M::kGetImageName:
      PushString(imageName_);
      break;
    case M::kSetMaskMouse:
      sprite.SetMaskMouse(PopBool());
      break;
    case M::kAdjustToCaptionWidth:
      // The popped operand is replaced on the stack by the value that the adjustment returns.
      PushInt(sprite.AdjustToCaptionWidth(PopInt()));
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
