//!type JI3
setSceneVar n 5
addSceneVar n -7
msgBox %@sceneVar[n]
//= box -2
