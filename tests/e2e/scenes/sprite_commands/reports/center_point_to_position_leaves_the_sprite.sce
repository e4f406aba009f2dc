//!type JI3
createSpriteEx1 s 100 50 40 20 g ""
s.centerPointToPosition 200 200 l t
s.getPosition x y
msgBox `%@sceneVar[l] %@sceneVar[t] %@sceneVar[x] %@sceneVar[y]`
//= box "180 190 100 50"
