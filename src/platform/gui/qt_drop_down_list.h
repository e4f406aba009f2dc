#pragma once

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include "platform/gui/drop_down_list.h"

namespace plat {

class KeyUpFilter;

// The drop-down list as a QComboBox child of a parent widget, without an edit.
class QtDropDownList final : public DropDownList {
 public:
  explicit QtDropDownList(QWidget& parent);
  // The widget disappears at once but is freed by the event loop, because the list may be
  // destroyed by one of its own callbacks while the widget is still handling that event.
  ~QtDropDownList() override;
  QtDropDownList(const QtDropDownList&) = delete;
  QtDropDownList& operator=(const QtDropDownList&) = delete;

  void SetPos(int left, int top) override;
  int Width() const override;
  void SetWidth(int width) override;
  void SetVisibleItems(int count) override;
  void SetFont(const Font& font) override;
  void SetFontColor(Color color) override;
  Color BackgroundColor() const override;
  void SetBackgroundColor(Color color) override;
  void SetItems(const std::vector<std::string>& items) override;
  int Selected() const override;
  void Select(int index) override;
  void Focus() override;
  bool Focused() const override;
  void SetOnSelect(std::function<void()> onSelect) override;
  void SetOnDropDown(std::function<void()> onDropDown) override;
  void SetOnKeyUp(KeyUpHandler onKeyUp) override;

 private:
  class List;

  // Gone only with its parent; this list then has nothing left to do.
  QPointer<List> list_;
  KeyUpFilter* keyUpFilter_;
  QMetaObject::Connection activated_;
  std::function<void()> onSelect_;
};

}  // namespace plat
