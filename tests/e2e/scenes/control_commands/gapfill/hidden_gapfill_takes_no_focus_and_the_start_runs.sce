//!type JI3
createGapfill g
g.loadFromString `A <gap type="write" items="b">`
g.setVisible false
createGapfill h
h.loadFromString `C <gap type="write" items="d">`
END
:_startScene
msgBox started
//= box started
g.setVisible true
g.focusFirstGap
END
