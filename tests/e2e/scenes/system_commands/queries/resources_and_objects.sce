//!type JI3
getResExists main.sce a
getResExists missing.img b
createSprite s
getObjExists s c
getObjExists t d
msgBox `%@sceneVar[a]%@sceneVar[b]%@sceneVar[c]%@sceneVar[d]`
//= box 1010
