#pragma once

// Class 17: a view onto a sprite's caption. It owns a font object bound to the caption's font.
// The sprite object that makes it binds the caption right after creating it; one made directly
// by class index has no caption, and its messages change and give nothing (its font object is
// there, unbound).

#include <cstdint>

#include "ka/draw_text.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

// Script alignments: 0 left or top, 1 centre, 2 right or bottom; every other value sets left
// or top.
ka::TAlignment AlignmentFromScript(int32_t value);
int32_t AlignmentToScript(ka::TAlignment alignment);

class TVxTextObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Text::kClass;

  // The caption (which must outlive the binding) and its font for the font object.
  void BindDrawText(ka::TDrawText& caption);
  // Forgets the caption and its font before they go.
  void Unbind();

  void HandleMessage(int32_t message) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_TEXT_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void BindFontObject(ka::TDrawText* caption);
  // Pops the setter's argument (an integer or a colour) and hands it to the caption, when
  // there is one.
  void SetInt(void (ka::TDrawText::*setter)(int32_t));
  void PushCaptionInt(int32_t (ka::TDrawText::*getter)() const);

  ka::TDrawText* caption_ = nullptr;
  TVxHandle fontObject_ = 0;
};

}  // namespace vx
