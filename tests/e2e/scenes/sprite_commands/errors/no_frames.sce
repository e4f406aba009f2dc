//!type JI3
createSprite s
s.setFrameCount 0
//= box "TCustomFrameSprite: FrameCount must be >= 1"
msgBox `not reached`
