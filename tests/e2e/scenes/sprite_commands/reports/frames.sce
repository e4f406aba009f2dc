//!type JI3
//= picture strip.bmp 20 20 $0000FF $00FF00
createSpriteEx2 s 0 0 strip.img mtNone g ""
s.setFrameCount 2
s.setFrameIndex 1
s.getFrameIndex f
msgBox `%@sceneVar[f]`
//= box "1"
