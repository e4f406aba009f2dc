//!type JI3
setSceneVar a 7
zeroPrefix a 3
setSceneVar b 1234
zeroPrefix b 3
msgBox `%@sceneVar[a] %@sceneVar[b]`
//= box "007 1234"
