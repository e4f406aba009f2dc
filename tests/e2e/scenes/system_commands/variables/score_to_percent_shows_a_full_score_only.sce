//!type JI3
scoreToPercent 199 200 a
scoreToPercent 200 200 b
scoreToPercent 1 3 c
scoreToPercent 0 5 d
msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c] %@sceneVar[d]`
//= box "99 100 33 0"
