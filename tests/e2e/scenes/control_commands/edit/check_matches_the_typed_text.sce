//!type JI3
createEdit e
e.setPosition 10 10
e.setWidth 200
createSpriteEx1 s 500 400 40 40 x :check
END
//= type "They went"
//= click s
:check
e.check `they went|went`
e.getText t
msgBox `%@sceneVar[t]: %@sceneVar[_attempted] %@sceneVar[_correct]`
//= box "They went: 1 1"
e.setText gone
e.check `they went|went`
e.getText t
msgBox `%@sceneVar[t]: %@sceneVar[_correct]`
//= box "gone: 0"
END
