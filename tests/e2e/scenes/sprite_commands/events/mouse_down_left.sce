//!type JI3
//= picture piece.bmp 20 20 $FF0000
createSpriteEx3 p 100 100 piece.img mtNone 0 0 640 480 g :down
createSpriteEx1 c 200 100 20 20 g :clicked
END
//= click 105 112
:down
msgBox `%@sceneVar[__sender] %@sceneVar[__Sprite_mouseDown_button] %@sceneVar[__Sprite_mouseDown_x] %@sceneVar[__Sprite_mouseDown_y] %@sceneVar[__Sprite_mouseDown_ctrlKeyDown]`
//= box "p 0 5 12 0"
END
:clicked
msgBox clicked
END
