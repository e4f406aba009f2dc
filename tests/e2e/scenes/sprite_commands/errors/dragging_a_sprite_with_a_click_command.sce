//!type JI3
createSpriteEx1 s 0 0 10 10 g :go
//= error "Sprite cannot be draggable if it has clickCmd"
s.setCanDrag true
msgBox `not reached`
