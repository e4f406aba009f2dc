//!type JI3
createGapfill g
g.setBounds 10 10 400 200
g.loadFromString `A <gap type="write" items="b">`
g.setEnterKeyCmd :entered
END
//= key Return
:entered
g.setEnterKeyCmd :again
//= error "Invalid integer: \"three\""
zeroPrefix v three
END
//= key Return
:again
msgBox again
//= box again
END
