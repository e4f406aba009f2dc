#include "vexa/objects/classes/font_object.h"

namespace vx {

template <class Change>
void TVxFontObject::ChangeFont(Change change) {
  plat::Font font = CurrentFont();
  change(font);
  if (font_) font_->SetFont(font);
}

void TVxFontObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_FONT_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxFontObject::MsgSetColor() {
  const int32_t colour = PopInt();
  ChangeFont([&](plat::Font& font) { font.color = colour; });
}

// Without a font the getters give what an unbound font would: 0 and an empty name.
void TVxFontObject::MsgGetColor() { PushInt(HasFont() ? CurrentFont().color : 0); }

void TVxFontObject::MsgSetName() {
  const std::string name = PopString();
  ChangeFont([&](plat::Font& font) { font.name = name; });
}

void TVxFontObject::MsgGetName() { PushString(HasFont() ? CurrentFont().name : std::string()); }

void TVxFontObject::MsgSetSize() {
  const int32_t size = PopInt();
  ChangeFont([&](plat::Font& font) { font.size = size; });
}

void TVxFontObject::MsgGetSize() { PushInt(HasFont() ? CurrentFont().size : 0); }

void TVxFontObject::MsgSetStyle() {
  const auto style = static_cast<plat::FontStyles>(PopInt() & plat::kAllFontStyles);
  ChangeFont([&](plat::Font& font) { font.style = style; });
}

void TVxFontObject::MsgGetStyle() { PushInt(HasFont() ? CurrentFont().style : 0); }

}  // namespace vx
