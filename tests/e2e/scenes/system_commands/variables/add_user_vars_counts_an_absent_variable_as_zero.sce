//!type JI3
setUserVar x 2
addUserVars x y total
setUserVar z 40
addUserVars x y z sum
msgBox `%@sceneVar[total] %@sceneVar[sum]`
//= box "2 42"
