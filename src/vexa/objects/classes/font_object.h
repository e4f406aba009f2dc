#pragma once

// Class 14: a view onto a font that another component keeps (a sprite's caption, an edit box,
// a gap-fill control). The object that makes it binds the font right after creating it; one
// made directly by class index has no font, and its messages change and give nothing.

#include <cstdint>
#include <memory>

#include "platform/graphics/font.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

// The font a font object acts on, as its owner keeps it: every change goes through the owner,
// which repaints what shows the font.
class TVxFontTarget {
 public:
  virtual ~TVxFontTarget() = default;
  virtual plat::Font GetFont() const = 0;
  virtual void SetFont(const plat::Font& font) = 0;
};

class TVxFontObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Font::kClass;

  // The owner binds its font; nullptr unbinds it when the font goes before the object.
  void SetFont(std::unique_ptr<TVxFontTarget> font) { font_ = std::move(font); }
  bool HasFont() const { return font_ != nullptr; }

  void HandleMessage(int32_t message) override;

 private:
  VX_FONT_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // Changes the bound font; without one only the message's argument is taken.
  template <class Change>
  void ChangeFont(Change change);
  plat::Font CurrentFont() const { return font_ ? font_->GetFont() : plat::Font{}; }

  std::unique_ptr<TVxFontTarget> font_;
};

}  // namespace vx
