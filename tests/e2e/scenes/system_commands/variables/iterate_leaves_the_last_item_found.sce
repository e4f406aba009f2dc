//!type JI3
setSceneVar item01 a
setSceneVar item02 b
setSceneVar item04 d
iterate item# 01 itUntilSceneVarEmpty unused
//= box "NOT YET IMPLEMENTED!"
msgBox `%@sceneVar[__iterateItemNumber] %@sceneVar[__iterateItemId] %@sceneVar[__iterateItemValue]`
//= box "02 item02 b"
