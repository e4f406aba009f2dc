/*
 * Sets a font on the scene's initial properties, applies it to a real sprite and then resets the
 * properties, which shows that the caption holds a copy of the font and is notified once.
 */
#include "vexa/graphics/scene_initial_props.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(SceneInitialProps, ResetGivesWhiteArialNine) {
  TVxSceneInitialProps props;
  EXPECT_EQ(props.Font(), plat::Font{});
  props.SetFont({"Times New Roman", 20, plat::kFontBold, plat::kRed});
  props.Reset();
  EXPECT_EQ(props.Font(), (plat::Font{"Arial", 9, 0, plat::kWhite}));
}

TEST(SceneInitialProps, ASpriteCopiesTheFontOnceWhenItIsApplied) {
  TVxSceneInitialProps props;
  props.SetFont({"Courier New", 14, plat::kFontItalic, plat::kBlue});
  ka::TSpriteOwner<ka::TFrameSprite> sprite = ka::MakeSprite<ka::TFrameSprite>();
  int changes = 0;
  sprite->Caption().OnChange = [&](ka::TCustomDrawText&) { ++changes; };
  props.ApplyTo(*sprite);
  EXPECT_EQ(sprite->Caption().Font(), (plat::Font{"Courier New", 14, plat::kFontItalic, plat::kBlue}));
  EXPECT_EQ(changes, 1);
  // If the caption still referred to the properties' font, this reset would turn it into white
  // Arial and the comparison below would fail.
  props.Reset();
  EXPECT_EQ(sprite->Caption().Font(), (plat::Font{"Courier New", 14, plat::kFontItalic, plat::kBlue}));
}

TEST(SceneInitialProps, ThereIsOneInstance) { EXPECT_EQ(&SceneInitialProps(), &SceneInitialProps()); }

}  // namespace
}  // namespace vx
