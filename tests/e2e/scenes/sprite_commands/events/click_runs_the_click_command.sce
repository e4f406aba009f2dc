//!type JI3
createSpriteEx1 s 0 0 40 40 g :clicked
createSpriteEx1 n 100 0 40 40 g next.sce
END
//= click s
:clicked
msgBox `clicked %@sceneVar[__sender]`
//= box "clicked s"
END
//= click n
//= file next.sce
//!type JI3
msgBox `next after %@sceneVar[_lastSceResName]`
//= box "next after main.sce"
