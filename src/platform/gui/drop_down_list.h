#pragma once

// A drop-down list on a window from which the learner can only pick one of its items (there is
// no edit). Texts are Windows-1252. Created at (0, 0), shown, without items; its height follows
// its font.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/gui/edit_box.h"

class QWidget;

namespace plat {

class DropDownList {
 public:
  virtual ~DropDownList() = default;

  virtual void SetPos(int left, int top) = 0;
  virtual int Width() const = 0;
  virtual void SetWidth(int width) = 0;
  // How many items the opened list shows before it scrolls.
  virtual void SetVisibleItems(int count) = 0;

  // The font's face, size, style and colour; the height follows the font.
  virtual void SetFont(const Font& font) = 0;
  virtual void SetFontColor(Color color) = 0;
  virtual Color BackgroundColor() const = 0;
  virtual void SetBackgroundColor(Color color) = 0;

  // The list becomes these items, in this order, and none is selected.
  virtual void SetItems(const std::vector<std::string>& items) = 0;
  // The index of the selected item, -1 when none is.
  virtual int Selected() const = 0;
  // Selects the item at the index (none for an index outside the list); the select callback
  // does not run.
  virtual void Select(int index) = 0;

  // Makes the list its window's focused control; EFocusError (control_focus.h) when it or a
  // parent is hidden or disabled.
  virtual void Focus() = 0;
  // Whether the list is its window's focused control.
  virtual bool Focused() const = 0;

  // Called when the learner picks an item, whether or not it was selected before.
  virtual void SetOnSelect(std::function<void()> onSelect) = 0;
  // Called when the list is about to open.
  virtual void SetOnDropDown(std::function<void()> onDropDown) = 0;
  // Called at every release of a key in the list; a key held down is released once.
  virtual void SetOnKeyUp(KeyUpHandler onKeyUp) = 0;
};

// The platform's drop-down list, a child of the parent window.
std::unique_ptr<DropDownList> NewDropDownList(QWidget& parent);

}  // namespace plat
