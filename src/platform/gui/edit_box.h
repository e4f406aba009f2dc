#pragma once

// A one-line edit box on a window. Texts are Windows-1252. Entering the box never selects its
// text. Created with the platform's defaults: 121 x 25 at (0, 0), a single border, shown,
// enabled; a new font sets the height that the font needs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/gui/shift_state.h"

class QWidget;

namespace plat {

// A key released in a control: its virtual-key code (qt_virtual_key.h) and the modifiers held.
// A handler may destroy the control.
using KeyUpHandler = std::function<void(int32_t key, const ShiftState& shift)>;

class EditBox {
 public:
  virtual ~EditBox() = default;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetPos(int left, int top) = 0;
  virtual int Width() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  // A single border when true, none when false.
  virtual void SetBorder(bool single) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;

  // The font's face, size, style and colour; the height becomes the one the font needs.
  virtual void SetFont(const Font& font) = 0;
  virtual void SetFontColor(Color color) = 0;
  virtual Color BackgroundColor() const = 0;
  virtual void SetBackgroundColor(Color color) = 0;

  virtual std::string Text() const = 0;
  // The change callback runs when the new text differs from the old one.
  virtual void SetText(std::string_view text) = 0;
  virtual void SelectAll() = 0;

  // Makes the box its window's focused control; EFocusError (control_focus.h) when it or a
  // parent is hidden or disabled.
  virtual void Focus() = 0;
  // Whether the box is its window's focused control.
  virtual bool Focused() const = 0;

  // Called after every change of the text, by the learner or by SetText.
  virtual void SetOnChange(std::function<void()> onChange) = 0;
  // Called at every release of a key in the box; a key held down is released once.
  virtual void SetOnKeyUp(KeyUpHandler onKeyUp) = 0;
  // Set: every press of the Enter key without Ctrl or Alt, each auto-repeated one too, types
  // nothing and calls onEnter, which may destroy the box. Unset: Enter reaches the box.
  virtual void SetOnEnter(std::function<void()> onEnter) = 0;
};

// The platform's edit box, a child of the parent window.
std::unique_ptr<EditBox> NewEditBox(QWidget& parent);

}  // namespace plat
