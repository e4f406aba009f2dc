//!type JI3
setSceneVar s one
setAppVar a two
setUserVar u three
msgBox `%@sceneVar[s] %@appVar[a] %@userVar[u]`
//= box "one two three"
