//!type JI3
createEdit e
e.setPosition 10 300
createGapfill g
g.setBounds 10 10 400 200
g.loadFromString `A <gap type="write" items="b">`
createSpriteEx1 s 500 400 40 40 x :show
END
//= type hello
//= click s
:show
e.getText t
msgBox `[%@sceneVar[t]]`
//= box "[hello]"
END
