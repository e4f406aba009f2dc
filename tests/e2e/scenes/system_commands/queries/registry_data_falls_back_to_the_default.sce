//!type JI3
getRegData Software\Nowhere item fallback v
msgBox %@sceneVar[v]
//= box fallback
