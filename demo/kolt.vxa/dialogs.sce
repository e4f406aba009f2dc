//!type JI3
// Help and dialogs: a help page with print and close, a check whose result shows in the
// check-status picture, and a question card whose buttons branch the script.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Help and dialogs`
createSpriteEx1 help 220 80 200 40 `` help.htm
help.setFill true $C08040
help.setTextEx1 12 true $FFFFFF taCenter 0 `Open the help page`
createSpriteEx1 question 10 160 620 30 `` ``
question.setTextEx1 12 true $FFFFFF taCenter 0 `How much is 2 + 2?`
createSpriteEx1 four 220 200 90 40 `` :four
four.setFill true $C08040
four.setTextEx1 12 true $FFFFFF taCenter 0 `4`
createSpriteEx1 five 330 200 90 40 `` :five
five.setFill true $C08040
five.setTextEx1 12 true $FFFFFF taCenter 0 `5`
createSpriteEx1 ask 220 280 200 40 `` :ask
ask.setFill true $C08040
ask.setTextEx1 12 true $FFFFFF taCenter 0 `Answer a question card`
#include exit_button.inc
END

// The answer sets the result of the check, which the check-status picture shows.
:four
setSceneVar _attempted 1
setSceneVar _correct 1
showCheckStatusDlg
END

:five
setSceneVar _attempted 1
setSceneVar _correct 0
showCheckStatusDlg
END

// The card's yes and no buttons are its hot spots; the one clicked chooses the reply.
:ask
showImageDlg question.img yes,20,100,120,40,no,160,100,120,40 answer
gotoIf `%@sceneVar[answer]` = yes saidYes
msgBox `You said no.`
END

:saidYes
msgBox `You said yes.`
END
