//!type JI3
createSpriteEx1 s 0 0 20 20 g ""
s.slide 100 50 1 5 :slid
msgBox `not reached`
END
:slid
s.getPosition x y
msgBox `slid to %@sceneVar[x] %@sceneVar[y]`
//= box "slid to 100 50"
END
