#pragma once

// The small window that says "Printing..." while an HTML view prints.

#include <QWidget>
#include <string_view>

class QLabel;

namespace vx {

inline constexpr std::string_view kPrintingText = "Printing...";
inline constexpr int kPrintFormWidth = 200;
inline constexpr int kPrintFormHeight = 80;

// 200 x 80 with a dialog's title bar and no buttons on it, in "MS Sans Serif" 8, its one label
// centred, placed in the centre of the screen.
class TVxPrintForm final : public QWidget {
 public:
  explicit TVxPrintForm(QWidget* owner = nullptr);

  QLabel& Label() const { return *label_; }

 private:
  QLabel* label_;
};

}  // namespace vx
