//!type JI3
createGapfill g
g.setBounds 10 10 400 200
g.loadFromString `A <gap type="write" items="b">`
g.setEnterKeyCmd :entered
setSceneVar n 0
END
//= key Return
:entered
addSceneVar n 1
msgBox `entered %@sceneVar[n]`
//= box "entered 1"
END
//= key Return
//= box "entered 2"
