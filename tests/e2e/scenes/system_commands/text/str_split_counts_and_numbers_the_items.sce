//!type JI3
strSplit a,b,c , p
msgBox `%@sceneVar[p0] %@sceneVar[p1] %@sceneVar[p2] %@sceneVar[p3]`
//= box "3 a b c"
