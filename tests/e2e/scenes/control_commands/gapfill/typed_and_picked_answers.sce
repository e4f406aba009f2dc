//!type JI3
createGapfill g
g.setBounds 10 10 400 200
g.loadFromString `She <gap type="write" items="went|gone"> home.\nIt is <gap type="multi" items="red|green*|blue">.`
g.setEnterKeyCmd :checked
END
//= type gone
//= key Return
:checked
g.check score total
msgBox `%@sceneVar[score] of %@sceneVar[total]: %@sceneVar[_attempted] %@sceneVar[_correct]`
//= box "1 of 2: 1 0"
END
//= key Tab
//= key Down
//= key Down
//= key Return
//= box "2 of 2: 1 1"
