//!type JI3
iterate none# 1 itUntilSceneVarEmpty unused
//= box "NOT YET IMPLEMENTED!"
msgBox `[%@sceneVar[__iterateItemId]]`
//= box []
