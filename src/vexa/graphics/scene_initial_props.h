#pragma once

// The caption font that every new sprite of a scene starts with. The scene transition resets it
// for each scene, scripts change it during the scene, and each sprite copies it once, when it
// is created, so later changes leave existing captions alone.

#include "ka/frame_sprite.h"
#include "platform/graphics/font.h"

namespace vx {

class TVxSceneInitialProps {
 public:
  const plat::Font& Font() const { return font_; }
  void SetFont(const plat::Font& font) { font_ = font; }
  // White Arial 9 points, no style.
  void Reset();
  // The sprite's caption takes the font.
  void ApplyTo(ka::TCustomFrameSprite& sprite) const;

 private:
  plat::Font font_;
};

// The one instance of the process, with the default font until the first reset.
TVxSceneInitialProps& SceneInitialProps();

}  // namespace vx
