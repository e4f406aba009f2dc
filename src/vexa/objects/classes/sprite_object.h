#pragma once

// Class 3: a frame sprite with its caption on the scene background, for the course program.
// It turns the sprite's mouse and drag events into runs of the program's event routines, plays
// a click sound at every press and can go to a target scene on a click. It owns a text object
// (class 17) on the caption, which owns a font object (class 14) on the caption's font; both
// live exactly as long as the sprite object, whatever the scene does.
//
// Events: a press plays the click sound, then runs the mouse-down routine (sprite, button,
// shift, x, y). A left release that ends no drag runs the mouse-up routine when there is one,
// wherever the pointer is; otherwise a release inside the bounds is a click: the click routine
// (sprite), else the transition to the target scene. A drag runs the begin-move routine once,
// the move routine before every step and the end-move routine at its end, never a mouse-up
// routine or a click. Every event enters the program through the bytecode guard.

#include <cstdint>
#include <string>

#include "ka/frame_sprite.h"
#include "vexa/objects/framework/scene_sprite.h"
#include "vexa/objects/protocol.h"

namespace vx {

inline constexpr std::string_view kMaskKindColor = "mtColor";
inline constexpr std::string_view kMaskKindBitmap = "mtBitmap";

class TVxSpriteObject : public TVxSceneSprite {
 public:
  static constexpr int32_t kClassIndex = protocol::Sprite::kClass;

  ka::TFrameSprite& Sprite() const override { return *sprite_; }

  void HandleMessage(int32_t message) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // The frame sprite exists from OnCreate (message -2) to OnDestroy (-3), so whenever a handler
  // runs.
  VX_SPRITE_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void BindEvents();
  // Runs the event's work under the bytecode guard; the object stays alive meanwhile.
  template <class Body>
  void RunEvent(Body&& body);
  void MouseDown(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x, int32_t y);
  void MouseUp(ka::TMouseButton button, const ka::TShiftState& shift, int32_t x, int32_t y);
  void Click();

  void LoadImage(const std::string& image, std::string_view maskKind);
  // Another sprite object with the same centre whose groups match the pattern, or 0.
  TVxHandle SpriteAtSameCenter(std::string_view pattern) const;
  int32_t CaptionTextWidth() const;

  int32_t freeInt_ = 0;
  int32_t beginMoveRoutine_ = 0;
  int32_t endMoveRoutine_ = 0;
  int32_t moveRoutine_ = 0;
  int32_t clickRoutine_ = 0;
  ka::TSpriteOwner<ka::TFrameSprite> sprite_;
  std::string clickSound_;
  int32_t targetScene_ = 0;
  TVxHandle textObject_ = 0;
  int32_t mouseDownRoutine_ = 0;
  int32_t mouseUpRoutine_ = 0;
  std::string freeText_;
  // The resource name of the last image loaded.
  std::string imageName_;
};

}  // namespace vx
