//!type JI3
createGapfill g
g.loadFromString `No gaps here.`
g.check
msgBox `%@sceneVar[_attempted] %@sceneVar[_correct] [%@sceneVar[score]]`
//= box "1 1 []"
g.loadFromString `A <gap type="write" items="b">.`
g.check
msgBox `%@sceneVar[_correct]`
//= box "0"
g.check right
msgBox `%@sceneVar[right] [%@sceneVar[max]]`
//= box "0 []"
