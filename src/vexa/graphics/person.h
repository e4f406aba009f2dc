#pragma once

// The person picture: a picture control whose presses are sorted into three regions by a
// colour-coded hit map of the same size (red, green or blue above 128, tested in that order).
// Its handlers may destroy it (custom_control.h).

#include <functional>

#include "platform/graphics/bitmap.h"
#include "platform/gui/mouse_button.h"
#include "platform/gui/shift_state.h"
#include "vexa/graphics/custom_control.h"

namespace vx {

inline constexpr int kNoPersonRegion = -1;

// The region of a hit-map colour: 0 when red is above 128, else 1 when green is, else 2 when
// blue is, else kNoPersonRegion (128 itself does not count).
int PersonRegionOfColor(plat::Color color);

inline constexpr int kPersonInitialSize = 32;

class TVxPerson : public TVxCustomControl {
 public:
  // At (0, 0), 32 x 32, without picture or hit map.
  explicit TVxPerson(QWidget* parent = nullptr);

  const plat::Bitmap& HitMap() const { return hitMap_; }
  void SetHitMap(const plat::Bitmap& bitmap) { hitMap_ = bitmap; }
  const plat::Bitmap& Picture() const { return picture_; }
  // A picture that is not empty gives the control its size; the control is repainted.
  void SetPicture(const plat::Bitmap& bitmap);

  // Every press, of any button, first fires OnMouseDown, then, when the hit map gives the point
  // a region and the person was not destroyed meanwhile, OnRegionClick. A point outside the
  // hit map has no region.
  std::function<void(TVxPerson& sender, plat::MouseButton button, const plat::ShiftState& shift,
                     int x, int y)>
      OnMouseDown;
  std::function<void(TVxPerson& sender, int region)> OnRegionClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  plat::Bitmap hitMap_;
  plat::Bitmap picture_;
};

}  // namespace vx
