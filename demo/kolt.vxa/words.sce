//!type JI3
// A crossword: choosing a word shows its clue under the crossword; Check says whether every
// letter is right.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Fill in the crossword`
createCrossword puzzle
puzzle.load words.cw
puzzle.setPosition 270 80
puzzle.setSelectWordCmd :word
createSpriteEx1 clue 0 300 640 30 `` ``
clue.setTextEx1 12 false $FFFFFF taCenter 0 `Type the words; Enter turns across and down`
createSpriteEx1 check 270 380 100 30 `` :check
check.setFill true $008000
check.setTextEx1 10 true $FFFFFF taCenter 0 `Check`
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:word
clue.setTextEx1 12 false $FFFFFF taCenter 0 `Clue: %@sceneVar[__puzzleCurrentCueString]`
END

:check
puzzle.check
gotoIfCorrect right
msgBox `Not yet: some letters are missing or wrong.`
END
:right
msgBox `All the words are right. Well done!`
END
