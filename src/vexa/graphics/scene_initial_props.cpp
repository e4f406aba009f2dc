#include "vexa/graphics/scene_initial_props.h"

#include "ka/bitmap_utils.h"

namespace vx {

void TVxSceneInitialProps::Reset() { ka::SetDefaultTextFont(font_); }

void TVxSceneInitialProps::ApplyTo(ka::TCustomFrameSprite& sprite) const {
  sprite.Caption().SetFont(font_);
}

TVxSceneInitialProps& SceneInitialProps() {
  static TVxSceneInitialProps props;
  return props;
}

}  // namespace vx
