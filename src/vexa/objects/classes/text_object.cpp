#include "vexa/objects/classes/text_object.h"

#include <memory>

#include "vexa/objects/classes/font_object.h"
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
  ka::TDrawText& caption_;
};

}  // namespace

ka::TAlignment AlignmentFromScript(int32_t value) {
  switch (value) {
    case 1: return ka::TAlignment::Center;
    case 2: return ka::TAlignment::Right;
    default: return ka::TAlignment::Left;
  }
}

int32_t AlignmentToScript(ka::TAlignment alignment) {
  switch (alignment) {
    case ka::TAlignment::Center: return 1;
    case ka::TAlignment::Right: return 2;
    default: return 0;
  }
}

void TVxTextObject::OnCreate() {
  TVxObject& font = Manager().NewObject(protocol::Font::kClass);
  font.SetSceneScoped(false);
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
  if (!font) return;
  font->SetFont(caption ? std::make_unique<TVxCaptionFont>(*caption) : nullptr);
}

void TVxTextObject::SetInt(void (ka::TDrawText::*setter)(int32_t)) {
  const int32_t value = PopInt();
  if (caption_) (caption_->*setter)(value);
}

void TVxTextObject::PushCaptionInt(int32_t (ka::TDrawText::*getter)() const) {
  PushInt(caption_ ? (caption_->*getter)() : 0);
}

void TVxTextObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_TEXT_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxTextObject::MsgGetText() { PushString(caption_ ? caption_->Text() : std::string()); }

void TVxTextObject::MsgSetText() {
  const std::string text = PopString();
  if (caption_) caption_->SetText(text);
}

void TVxTextObject::MsgGetColor() { PushCaptionInt(&ka::TDrawText::Color); }

void TVxTextObject::MsgSetColor() { SetInt(&ka::TDrawText::SetColor); }

void TVxTextObject::MsgGetOpaque() { PushBool(caption_ && caption_->Opaque()); }

void TVxTextObject::MsgSetOpaque() {
  const bool opaque = PopBool();
  if (caption_) caption_->SetOpaque(opaque);
}

void TVxTextObject::MsgGetFont() { PushInt(fontObject_); }

void TVxTextObject::MsgGetHorzAdjust() { PushCaptionInt(&ka::TDrawText::HorzAdjust); }

void TVxTextObject::MsgSetHorzAdjust() { SetInt(&ka::TDrawText::SetHorzAdjust); }

void TVxTextObject::MsgGetHorzAlignment() {
  PushInt(caption_ ? AlignmentToScript(caption_->HorzAlignment()) : 0);
}

void TVxTextObject::MsgSetHorzAlignment() {
  const ka::TAlignment alignment = AlignmentFromScript(PopInt());
  if (caption_) caption_->SetHorzAlignment(alignment);
}

void TVxTextObject::MsgGetShadowColor() { PushCaptionInt(&ka::TDrawText::ShadowColor); }

void TVxTextObject::MsgSetShadowColor() { SetInt(&ka::TDrawText::SetShadowColor); }

void TVxTextObject::MsgGetShadowDX() { PushCaptionInt(&ka::TDrawText::ShadowDX); }

void TVxTextObject::MsgSetShadowDX() { SetInt(&ka::TDrawText::SetShadowDX); }

void TVxTextObject::MsgGetShadowDY() { PushCaptionInt(&ka::TDrawText::ShadowDY); }

void TVxTextObject::MsgSetShadowDY() { SetInt(&ka::TDrawText::SetShadowDY); }

void TVxTextObject::MsgGetVertAdjust() { PushCaptionInt(&ka::TDrawText::VertAdjust); }

void TVxTextObject::MsgSetVertAdjust() { SetInt(&ka::TDrawText::SetVertAdjust); }

void TVxTextObject::MsgGetVertAlignment() {
  PushInt(caption_ ? AlignmentToScript(caption_->VertAlignment()) : 0);
}

void TVxTextObject::MsgSetVertAlignment() {
  const ka::TAlignment alignment = AlignmentFromScript(PopInt());
  if (caption_) caption_->SetVertAlignment(alignment);
}

}  // namespace vx
