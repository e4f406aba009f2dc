//!type JI3
createSpriteEx2 s 0 0 missing.img mtNone g ""
//= box "Error loading image \"missing.img\".\r\n(Image \"missing.jpg\" or \"missing.bmp\" not found.)"
msgBox `not reached`
