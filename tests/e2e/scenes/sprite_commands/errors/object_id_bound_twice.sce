//!type JI3
createSprite s
//= error "Object with ID \"s\" already exists"
createSpriteEx1 s 0 0 1 1 g ""
msgBox `not reached`
