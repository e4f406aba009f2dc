#pragma once

// A bitmap button: a control that shows its bitmap 1:1 and reports the mouse. Picture objects
// and the close buttons of the floating windows use it. Its handlers may destroy it
// (custom_control.h).

#include <functional>

#include "platform/graphics/bitmap.h"
#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"
#include "vexa/graphics/custom_control.h"

namespace vx {

inline constexpr int kButtonInitialSize = 32;

class TVxButton : public TVxCustomControl {
 public:
  using TMouseEvent = std::function<void(TVxButton& sender, plat::MouseButton button,
                                         const plat::ShiftState& shift, int x, int y)>;

  // At (0, 0), 32 x 32, without bitmap.
  explicit TVxButton(QWidget* parent = nullptr);

  const plat::Bitmap& Bitmap() const { return bitmap_; }
  // A bitmap that is not empty gives the button its size; the button is repainted.
  void SetBitmap(const plat::Bitmap& bitmap);
  // A transparent button lets what lies below show where its bitmap does not paint.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  // Presses and releases of any button; a left press and a left release inside the button
  // click, and the click comes before the release's OnMouseUp, which a click that destroyed
  // the button leaves out.
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  std::function<void(TVxButton& sender)> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  plat::Bitmap bitmap_;
  bool transparent_ = false;
  bool clicking_ = false;
};

}  // namespace vx
