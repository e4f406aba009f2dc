#pragma once

// A sprite for the engine's tests: a solid rectangle of one colour, optionally with a hole that
// its hit test refuses, that records where it was asked to paint.

#include <optional>
#include <string>
#include <vector>

#include "ka/rect_utils.h"
#include "ka/sprite.h"

namespace ka::test {

class TTestSprite : public TSprite {
 public:
  TTestSprite(int32_t width, int32_t height, plat::Color color) : color(color), width_(width), height_(height) {}

  int32_t GetWidth() const override { return width_; }
  int32_t GetHeight() const override { return height_; }
  void SetWidth(int32_t value) override { width_ = value; }
  void SetHeight(int32_t value) override { height_ = value; }

  void Paint(plat::Canvas& canvas, const TRect& area) override {
    paints.push_back(area);
    const TRect part = IntersectRect(GetBoundsRect(), area);
    canvas.brush = {color, plat::BrushStyle::Solid};
    canvas.FillRect(part.Left, part.Top, part.Right, part.Bottom);
  }

  bool HitTest(int32_t x, int32_t y) override { return !hole || !PtInRect(*hole, {x, y}); }

  // Changed without repainting, so that tests can see which pixels a render touches.
  plat::Color color;
  // Sprite coordinates that do not belong to the sprite.
  std::optional<TRect> hole;
  std::vector<TRect> paints;

 protected:
  ~TTestSprite() override = default;

 private:
  int32_t width_;
  int32_t height_;
};

using TTestSpriteOwner = TSpriteOwner<TTestSprite>;

inline TTestSpriteOwner MakeTestSprite(int32_t left, int32_t top, int32_t width, int32_t height, plat::Color color,
                                       TBackground* background = nullptr) {
  TTestSpriteOwner sprite = MakeSprite<TTestSprite>(width, height, color);
  sprite->SetPosition({left, top});
  sprite->SetBackground(background);
  return sprite;
}

// Sets every event of the sprite to append "name.Event" (with the coordinates where the event
// has them) to the log.
inline void RecordEvents(TSprite& sprite, const std::string& name, std::vector<std::string>& log) {
  auto at = [](int32_t x, int32_t y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
  sprite.OnBeginMove = [&log, name](TSprite&) { log.push_back(name + ".BeginMove"); };
  sprite.OnEndMove = [&log, name](TSprite&) { log.push_back(name + ".EndMove"); };
  sprite.OnMouseClick = [&log, name](TSprite&) { log.push_back(name + ".Click"); };
  sprite.OnMouseEnter = [&log, name](TSprite&) { log.push_back(name + ".Enter"); };
  sprite.OnMouseLeave = [&log, name](TSprite&) { log.push_back(name + ".Leave"); };
  sprite.OnMouseDown = [&log, name, at](TSprite&, TMouseButton, const TShiftState&, int32_t x, int32_t y) {
    log.push_back(name + ".Down" + at(x, y));
  };
  sprite.OnMouseMove = [&log, name, at](TSprite&, const TShiftState&, int32_t x, int32_t y) {
    log.push_back(name + ".Move" + at(x, y));
  };
}

}  // namespace ka::test
