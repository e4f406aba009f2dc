//!type JI3
// One word across to fill, AB, crossing the given word BC down. The crossword is the first
// control, so the keys go to it from the start of the scene. The word command shows the new
// word and its cue and checks the crossword.
createCrossword cw
cw.load puzzle.cw
cw.setSelectWordCmd :word
cw.getCueCount cues
msgBox `cues %@sceneVar[cues]`
//= box "cues 2"
END
//= type xb
//= key Return
//= box "word BC: down"
//= box "wrong 1 0"
//= var sceneVar __cwCurrentWord BC
//= key Return
//= box "word AB: first"
//= box "wrong 1 0"
//= key Left
//= type a
//= key Return
//= box "word BC: down"
//= box "right 1 1"
:word
msgBox `word %@sceneVar[__cwCurrentWord]: %@sceneVar[__cwCurrentCueString]`
cw.check
gotoIfCorrect right
msgBox `wrong %@sceneVar[_attempted] %@sceneVar[_correct]`
END
:right
msgBox `right %@sceneVar[_attempted] %@sceneVar[_correct]`
END
//= file puzzle.cw
[grid]
ab
.C
[cues]
AB=first
BC=down
