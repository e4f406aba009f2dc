//!type JI3
setSceneVar single x
iterate single 1 itUntilSceneVarEmpty unused
//= box "NOT YET IMPLEMENTED!"
msgBox `%@sceneVar[__iterateItemId]=%@sceneVar[__iterateItemValue]`
//= box single=x
