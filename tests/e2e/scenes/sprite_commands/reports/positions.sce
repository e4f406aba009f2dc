//!type JI3
createSpriteEx1 s 0 0 40 20 g ""
s.setPosition 30 40
s.getPosition a b
s.setPosByCenterPoint 100 100
s.getPosition c d
s.setBounds 1 2 3 4
s.getPosition e f
msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c] %@sceneVar[d] %@sceneVar[e] %@sceneVar[f]`
//= box "30 40 80 90 1 2"
