//!type JI3
createSpriteEx1 x 0 0 1 1 a ""
createSpriteEx1 y 0 0 1 1 b|a ""
findFirstSpriteByGroups a|b v
findFirstSpriteByGroups c w
msgBox `[%@sceneVar[v]] [%@sceneVar[w]]`
//= box "[y] []"
