//!type JI3
// The tests: a word test that keeps each learner's schedule, in both of its layouts, and a
// question test that stores the score.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Tests`
createSpriteEx1 choices 220 120 200 40 `` zu1_choices.sce
choices.setFill true $C08040
choices.setTextEx1 12 true $FFFFFF taCenter 0 `Word test: choose`
createSpriteEx1 typing 220 180 200 40 `` zu1_typing.sce
typing.setFill true $C08040
typing.setTextEx1 12 true $FFFFFF taCenter 0 `Word test: type`
createSpriteEx1 questions 220 240 200 40 `` sp3_test.sce
questions.setFill true $C08040
questions.setTextEx1 12 true $FFFFFF taCenter 0 `Question test`
createSpriteEx1 score 0 300 640 20 `` ``
score.setTextEx1 10 false $FFFFFF taCenter 0 `Last question test: %@userVar[sp3_test.sce]`
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END
