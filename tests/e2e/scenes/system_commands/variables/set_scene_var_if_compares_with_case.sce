//!type JI3
setSceneVarIf v abc == abc yes no
setSceneVarIf w abc = ABC yes no
msgBox `%@sceneVar[v] %@sceneVar[w]`
//= box "yes no"
