//!type JI3
setSceneVar _correct 1
gotoIfWrong wrong
gotoIfCorrect right
msgBox fell
END
:wrong
msgBox wrong
END
:right
msgBox right
//= box right
