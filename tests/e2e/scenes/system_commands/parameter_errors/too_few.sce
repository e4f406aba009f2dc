//!type JI3
//= error "Too few parameters; 1 found, total of 2 required"
setSceneVar v
