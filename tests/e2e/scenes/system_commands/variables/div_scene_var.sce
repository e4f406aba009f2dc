//!type JI3
setSceneVar d 10
divSceneVar d 4 2 .
msgBox %@sceneVar[d]
//= box 2.50
