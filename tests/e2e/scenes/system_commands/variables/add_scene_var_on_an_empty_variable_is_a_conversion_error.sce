//!type JI3
addSceneVar n 1
//= box "'' is not a valid integer value"
msgBox never
