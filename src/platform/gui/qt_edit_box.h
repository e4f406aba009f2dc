#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include "platform/gui/edit_box.h"

namespace plat {

class KeyUpFilter;

// The edit box as a QLineEdit child of a parent widget.
class QtEditBox final : public EditBox {
 public:
  explicit QtEditBox(QWidget& parent);
  // The widget disappears at once but is freed by the event loop, because the box may be
  // destroyed by one of its own callbacks while the widget is still handling that event.
  ~QtEditBox() override;
  QtEditBox(const QtEditBox&) = delete;
  QtEditBox& operator=(const QtEditBox&) = delete;

  int Left() const override;
  int Top() const override;
  void SetPos(int left, int top) override;
  int Width() const override;
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  void SetBorder(bool single) override;
  void SetEnabled(bool enabled) override;
  void SetVisible(bool visible) override;
  void SetFont(const Font& font) override;
  void SetFontColor(Color color) override;
  Color BackgroundColor() const override;
  void SetBackgroundColor(Color color) override;
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void SelectAll() override;
  void Focus() override;
  bool Focused() const override;
  void SetOnChange(std::function<void()> onChange) override;
  void SetOnKeyUp(KeyUpHandler onKeyUp) override;
  void SetOnEnter(std::function<void()> onEnter) override;

 private:
  class Edit;
  class EnterKeyFilter;

  void TextChanged();

  // Gone only with its parent; this box then has nothing left to do.
  QPointer<QLineEdit> edit_;
  KeyUpFilter* keyUpFilter_;
  EnterKeyFilter* enterKeyFilter_;
  QMetaObject::Connection textChanged_;
  std::function<void()> onChange_;
};

inline constexpr int kEditBoxWidth = 121;
inline constexpr int kEditBoxHeight = 25;

}  // namespace plat
