//!type JI3
setSceneVar a 6
wrapSceneVar a 1 5
setSceneVar b 0
wrapSceneVar b 1 5
setSceneVar c 3
wrapSceneVar c 1 5
msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c]`
//= box "1 5 3"
