//!type JI3
createSprite s
s.setTextEx1 12 false 0 taCenter 0 Hello
s.getTextCaption c
s.getTextFontSize z
msgBox `%@sceneVar[c] %@sceneVar[z]`
//= box "Hello 12"
