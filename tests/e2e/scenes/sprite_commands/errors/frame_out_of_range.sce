//!type JI3
createSprite s
s.setFrameIndex 1
//= box "TCustomFrameSprite: Frame out of range"
msgBox `not reached`
