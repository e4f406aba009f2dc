//!type JI3
// Gap filling: type a word or pick one in the story; Enter in a gap checks the story. The edit
// box below takes a free answer that its button checks; "Spell" spells the focused gap's answer
// from the course's spelling clips, when it has them.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Fill the gaps`
createGapfill story
story.setBounds 20 60 600 150
story.setFontSize 12
story.setGapFontSize 12
story.setMarkedGapColors $FFFFFF $0000C0
story.loadFromString `Yesterday Anna <gap type="write" items="went|walked" comment="!spell"> to school.\nThe sky was <gap type="multi" items="green|blue*|red">.\nAt school she <gap type="write" items="met|saw"> a friend.`
story.setEnterKeyCmd :checkStory
createSpriteEx1 spellButton 20 220 120 26 `` :spellGap
spellButton.setFill true $C08040
spellButton.setTextEx1 10 true $FFFFFF taCenter 0 `Spell`
createSpriteEx1 question 20 270 600 20 `` ``
question.setTextEx1 10 false $FFFFFF taLeftJustify 0 `What colour is the sky on a sunny day?`
createEdit answer
answer.setPosition 20 300
answer.setWidth 200
createSpriteEx1 checkButton 240 300 120 26 `` :checkAnswer
checkButton.setFill true $C08040
checkButton.setTextEx1 10 true $FFFFFF taCenter 0 `Check`
createSpriteEx1 result 0 360 640 20 `` ``
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:checkStory
story.check score total
result.setTextEx1 10 false $FFFFFF taCenter 0 `%@sceneVar[score] of %@sceneVar[total] gaps right`
END

:spellGap
story.spell
END

:checkAnswer
answer.check `blue|light blue`
gotoIfCorrect answerRight
result.setTextEx1 10 false $FFFFFF taCenter 0 `Not quite: try again.`
END
:answerRight
result.setTextEx1 10 false $FFFFFF taCenter 0 `Right, it is blue.`
END
