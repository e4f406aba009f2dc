//!type JI3
createSprite s
s.setMouseDownCmd :down
s.getMouseDownCmd m
msgBox `%@sceneVar[m]`
//= box ":down"
