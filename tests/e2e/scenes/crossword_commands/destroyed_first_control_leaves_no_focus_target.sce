//!type JI3
// The first control of the scene is a crossword, which the script destroys before the scene
// starts: the scene starts without a focus target and runs its start label.
createCrossword cw
cw.destroy
END
:_startScene
msgBox started
//= box started
END
