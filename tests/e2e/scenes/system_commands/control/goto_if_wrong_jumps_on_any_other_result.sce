//!type JI3
gotoIfCorrect right
gotoIfWrong wrong
msgBox fell
END
:right
msgBox right
END
:wrong
msgBox wrong
//= box wrong
