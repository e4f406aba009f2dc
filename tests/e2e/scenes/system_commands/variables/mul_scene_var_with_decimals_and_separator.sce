//!type JI3
setSceneVar m 2.5
mulSceneVar m 3 2 ,
mulSceneVar empty 4 1 .
setSceneVar t abc
mulSceneVar t 2 0 .
msgBox `%@sceneVar[m] %@sceneVar[empty] [%@sceneVar[t]]`
//= box "7,50 0.0 []"
