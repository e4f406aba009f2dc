/*
 * Lets scripts read and change a sprite's caption through messages. OnCreate makes a font object,
 * BindDrawText ties this object and the font object to a caption, and Unbind has to release both
 * before the caption goes. Without a caption, getters push 0, false or an empty text, and setters
 * still pop their argument, so the stack stays balanced.
 */
#include "vexa/objects/text_object.h"

#include <memory>

#include "vexa/objects/font_object.h"
#include "vexa/vm/object_manager.h"

namespace vx {
namespace {

// A caption's font: a change goes through the caption, which repaints its sprite.
class TVxCaptionFont final : public TVxFontTarget {
 public:
  explicit TVxCaptionFont(ka::TDrawText& caption) : caption_(caption) {}
  plat::Font GetFont() const override { return caption_.Font(); }
  void SetFont(const plat::Font& font) override { caption_.SetFont(font); }

 private:
  // Not owned: the adapter must be dropped before the caption goes, which Unbind does by giving
  // the font object a null target.
  ka::TDrawText& caption_;
};

}  // namespace

ka::TAlignment AlignmentFromScript(int32_t value) {
  switch (value) {
    case 1:
      return ka::TAlignment::Center;
    case 2:
      return ka::TAlignment::Right;
    default:
      return ka::TAlignment::Left;
  }
}

// Undoes AlignmentFromScript for 0, 1 and 2. Other values do not survive the round trip: 7 becomes
// Left, and Left gives 0.
int32_t AlignmentToScript(ka::TAlignment alignment) {
  switch (alignment) {
    case ka::TAlignment::Center:
      return 1;
    case ka::TAlignment::Right:
      return 2;
    default:
      return 0;
  }
}

void TVxTextObject::OnCreate() {
  TVxObject& font = Manager().NewObject(protocol::Font::kClass);
  // The font object's life follows this object, which destroys it in OnDestroy, and not the scene.
  font.SetSceneScoped(false);
  // Only the handle is kept, because the program may destroy the font object itself; a stored
  // pointer would then dangle. Each use looks the handle up again.
  fontObject_ = font.Handle();
}

void TVxTextObject::OnDestroy() {
  // Gone already when the program destroyed it itself; handles are never used twice.
  if (Manager().Find(fontObject_)) Manager().SendMsg(fontObject_, kMsgDestroy);
}

void TVxTextObject::BindDrawText(ka::TDrawText& caption) {
  caption_ = &caption;
  BindFontObject(&caption);
}

void TVxTextObject::Unbind() {
  caption_ = nullptr;
  BindFontObject(nullptr);
}

void TVxTextObject::BindFontObject(ka::TDrawText* caption) {
  auto* font = dynamic_cast<TVxFontObject*>(Manager().Find(fontObject_));
  // Without its font object the text object goes on working with the caption; just the font is out
  // of reach.
  if (!font) return;
  // The font object takes over a new adapter for each binding; null unbinds it.
  font->SetFont(caption ? std::make_unique<TVxCaptionFont>(*caption) : nullptr);
}

void TVxTextObject::SetInt(void (ka::TDrawText::*setter)(int32_t)) {
  // Popped before the test for a caption, or the argument would stay on the stack for the next
  // pop.
  const int32_t value = PopInt();
  if (caption_) (caption_->*setter)(value);
}

void TVxTextObject::PushCaptionInt(int32_t (ka::TDrawText::*getter)() const) {
  PushInt(caption_ ? (caption_->*getter)() : 0);
}

void TVxTextObject::HandleMessage(int32_t message) {
  using M = protocol::Text;
  switch (message) {
    case M::kGetText:
      PushString(caption_ ? caption_->Text() : std::string());
      break;
    case M::kSetText: {
      const std::string text = PopString();
      if (caption_) caption_->SetText(text);
      break;
    }
    case M::kGetColor:
      PushCaptionInt(&ka::TDrawText::Color);
      break;
    case M::kSetColor:
      SetInt(&ka::TDrawText::SetColor);
      break;
    case M::kGetOpaque:
      PushBool(caption_ && caption_->Opaque());
      break;
    case M::kSetOpaque: {
      const bool opaque = PopBool();
      if (caption_) caption_->SetOpaque(opaque);
      break;
    }
    case M::kGetFont:
      // Pushed with or without a caption, since the font object exists from creation on.
      PushInt(fontObject_);
      break;
    case M::kGetHorzAdjust:
      PushCaptionInt(&ka::TDrawText::HorzAdjust);
      break;
    case M::kSetHorzAdjust:
      SetInt(&ka::TDrawText::SetHorzAdjust);
      break;
    case M::kGetHorzAlignment:
      PushInt(caption_ ? AlignmentToScript(caption_->HorzAlignment()) : 0);
      break;
    case M::kSetHorzAlignment: {
      const ka::TAlignment alignment = AlignmentFromScript(PopInt());
      if (caption_) caption_->SetHorzAlignment(alignment);
      break;
    }
    case M::kGetShadowColor:
      PushCaptionInt(&ka::TDrawText::ShadowColor);
      break;
    case M::kSetShadowColor:
      SetInt(&ka::TDrawText::SetShadowColor);
      break;
    case M::kGetShadowDX:
      PushCaptionInt(&ka::TDrawText::ShadowDX);
      break;
    case M::kSetShadowDX:
      SetInt(&ka::TDrawText::SetShadowDX);
      break;
    case M::kGetShadowDY:
      PushCaptionInt(&ka::TDrawText::ShadowDY);
      break;
    case M::kSetShadowDY:
      SetInt(&ka::TDrawText::SetShadowDY);
      break;
    case M::kGetVertAdjust:
      PushCaptionInt(&ka::TDrawText::VertAdjust);
      break;
    case M::kSetVertAdjust:
      SetInt(&ka::TDrawText::SetVertAdjust);
      break;
    case M::kGetVertAlignment:
      PushInt(caption_ ? AlignmentToScript(caption_->VertAlignment()) : 0);
      break;
    case M::kSetVertAlignment: {
      // The horizontal enumeration serves here too, with Left as top and Right as bottom: a
      // script's 2 becomes Right and so aligns to the bottom.
      const ka::TAlignment alignment = AlignmentFromScript(PopInt());
      if (caption_) caption_->SetVertAlignment(alignment);
      break;
    }
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
