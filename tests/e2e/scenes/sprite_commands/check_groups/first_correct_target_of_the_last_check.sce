//!type JI3
// b1 and b2 are 40 x 40 targets; a1 and a2 lie centred on them, a3 overlaps b2 with its centre
// inside it, 5 pixels right of b2's centre. The box: sources, correct sources, attempted,
// correct, first correct target.
createSpriteEx1 b1 100 100 40 40 b ""
createSpriteEx1 b2 200 100 40 40 b ""
createSpriteEx1 a1 110 110 20 20 a ""
createSpriteEx1 a2 210 110 20 20 a ""
createSpriteEx1 a3 215 110 20 20 a ""
checkGroups a>b x>b
msgBox `%@sceneVar[_checkGroupsSourceSpriteCount] %@sceneVar[_checkGroupsCorrectSourceSpriteCount] %@sceneVar[_attempted] %@sceneVar[_correct] %@sceneVar[_checkGroupsFirstCorrectTargetSprite]`
//= box "3 2 1 0 "
