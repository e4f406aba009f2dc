//!type JI3
createGapfill g
g.loadFromString `A <gap type="write" items="b">`
createEdit e
g.destroy
END
:_startScene
msgBox started
//= box started
END
