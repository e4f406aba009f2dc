//!type JI3
scoreToPercent 0 0 p
msgBox %@sceneVar[p]
//= box 0
