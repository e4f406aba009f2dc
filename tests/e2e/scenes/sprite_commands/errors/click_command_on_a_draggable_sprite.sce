//!type JI3
//= picture piece.bmp 20 20 $FF0000
createSpriteEx3 s 0 0 piece.img mtNone 0 0 640 480 g ""
//= error "Sprite cannot have clickCmd if it is draggable"
s.setClickCmd :go
msgBox `not reached`
