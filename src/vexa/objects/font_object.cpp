/*
 * Serves a script's font messages, each reading or writing one property of the bound font. A
 * setter copies the whole font, changes the copy and hands it back through the target, so the
 * other properties keep their values and the owner learns of the change.
 */
#include "vexa/objects/font_object.h"

namespace vx {

template <class Change>
void TVxFontObject::ChangeFont(Change change) {
  plat::Font font = CurrentFont();
  change(font);
  if (font_) font_->SetFont(font);
}

void TVxFontObject::HandleMessage(int32_t message) {
  using M = protocol::Font;
  // Without a font the getters give what an unbound font would: 0 and an empty name.
  const bool bound = HasFont();
  switch (message) {
    case M::kSetColor: {
      // The argument is popped before the binding is looked at, so an unbound object takes it too.
      const int32_t colour = PopInt();
      ChangeFont([&](plat::Font& font) { font.color = colour; });
      break;
    }
    case M::kGetColor:
      PushInt(bound ? CurrentFont().color : 0);
      break;
    case M::kSetName: {
      const std::string name = PopString();
      ChangeFont([&](plat::Font& font) { font.name = name; });
      break;
    }
    case M::kGetName:
      PushString(bound ? CurrentFont().name : std::string());
      break;
    case M::kSetSize: {
      const int32_t size = PopInt();
      ChangeFont([&](plat::Font& font) { font.size = size; });
      break;
    }
    case M::kGetSize:
      PushInt(bound ? CurrentFont().size : 0);
      break;
    case M::kSetStyle: {
      // The mask drops bits that are no known style before the cast.
      const auto style = static_cast<plat::FontStyles>(PopInt() & plat::kAllFontStyles);
      ChangeFont([&](plat::Font& font) { font.style = style; });
      break;
    }
    case M::kGetStyle:
      PushInt(bound ? CurrentFont().style : 0);
      break;
    default:
      TVxScriptObject::HandleMessage(message);
  }
}

}  // namespace vx
