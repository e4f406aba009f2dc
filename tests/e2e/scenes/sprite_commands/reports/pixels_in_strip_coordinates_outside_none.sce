//!type JI3
//= picture strip.bmp 20 20 $0000FF $00FF00
createSpriteEx2 s 0 0 strip.img mtNone g ""
s.getPixel 5 5 a
s.getPixel 25 5 b
s.getPixel 40 5 c
s.getPixel -1 5 d
msgBox `[%@sceneVar[a]] [%@sceneVar[b]] [%@sceneVar[c]] [%@sceneVar[d]]`
//= box "[$0000FF] [$00FF00] [] []"
