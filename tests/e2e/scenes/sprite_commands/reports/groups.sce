//!type JI3
createSprite s
s.setGroups x|y
s.getGroups g
msgBox `%@sceneVar[g]`
//= box "x|y"
