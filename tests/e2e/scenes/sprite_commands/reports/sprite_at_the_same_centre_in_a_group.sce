//!type JI3
createSpriteEx1 a 0 0 40 40 x ""
createSpriteEx1 b 10 10 20 20 y|z ""
createSpriteEx1 c 10 10 20 20 z ""
createSpriteEx1 d 11 10 20 20 q ""
a.findFirstCenterPointSprite z f
a.findFirstCenterPointSprite q n
msgBox `[%@sceneVar[f]] [%@sceneVar[n]]`
//= box "[b] []"
