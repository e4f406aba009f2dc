#pragma once

#include <QComboBox>
#include <QPointer>
#include <QWidget>

#include "platform/gui/combo_box.h"

namespace plat {

// The combo box as a QComboBox child of a parent widget, shown at once: editable, 150 x 25 at
// (0, 0), with a drop-down list of 15 visible lines.
class QtComboBox final : public ComboBox {
 public:
  explicit QtComboBox(QWidget& parent);
  // The widget disappears at once but is freed by the event loop, because the box may be
  // destroyed by its own Enter callback while the widget is still handling that key.
  ~QtComboBox() override;
  QtComboBox(const QtComboBox&) = delete;
  QtComboBox& operator=(const QtComboBox&) = delete;

  void SetLeft(int left) override;
  void SetTop(int top) override;
  void SetWidth(int width) override;
  void SetText(std::string_view text) override;
  std::string Text() const override;
  void SetItems(const std::vector<std::string>& items) override;
  void Focus() override;
  void SetOnEnter(std::function<void()> onEnter) override;

 private:
  class EnterKeyFilter;

  // Gone only with its parent; this box then has nothing left to do.
  QPointer<QComboBox> box_;
  EnterKeyFilter* enterKeyFilter_;
};

inline constexpr int kComboBoxWidth = 150;
inline constexpr int kComboBoxHeight = 25;
inline constexpr int kComboBoxVisibleItems = 15;

}  // namespace plat
