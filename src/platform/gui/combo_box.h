#pragma once

// An editable combo box on a window: a one-line edit with a drop-down list of items to pick
// from. Texts are Windows-1252. The Enter key never reaches the edit: it only calls the Enter
// callback, so it types nothing and adds no item, whether or not a callback is set; every other
// key works as usual.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace plat {

class ComboBox {
 public:
  virtual ~ComboBox() = default;

  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual void SetWidth(int width) = 0;

  virtual void SetText(std::string_view text) = 0;
  virtual std::string Text() const = 0;
  // The drop-down list becomes these items, in this order; the edit text stays as it is.
  virtual void SetItems(const std::vector<std::string>& items) = 0;

  // Makes the box its window's focused control; EFocusError (control_focus.h) when it or a
  // parent is hidden or disabled.
  virtual void Focus() = 0;

  // Called at every press of the Enter key; it may destroy the box.
  virtual void SetOnEnter(std::function<void()> onEnter) = 0;
};

// The platform's combo box, a child of the parent window, shown at once: 150 x 25 at (0, 0),
// with a drop-down list of 15 visible lines.
std::unique_ptr<ComboBox> NewComboBox(QWidget& parent);

}  // namespace plat
