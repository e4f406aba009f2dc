//!type JI3
// Drag and drop: each card goes into the box of its colour; dropped near a box it snaps there.
// A box holds one card: a card dropped on a taken box sends the card in it to where it came from.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Put each card into the box of its colour`
createSpriteEx1 boxRed 90 120 80 80 box|redBox ``
boxRed.setFill true $C0C0FF
boxRed.setTextEx1 9 false $000000 taCenter 0 `red`
createSpriteEx1 boxGreen 280 120 80 80 box|greenBox ``
boxGreen.setFill true $C0FFC0
boxGreen.setTextEx1 9 false $000000 taCenter 0 `green`
createSpriteEx1 boxBlue 470 120 80 80 box|blueBox ``
boxBlue.setFill true $FFC0C0
boxBlue.setTextEx1 9 false $000000 taCenter 0 `blue`
createSpriteEx3 cardBlue 100 300 card_blue.img mtNone 0 40 640 420 card|blue ``
createSpriteEx3 cardRed 290 300 card_red.img mtNone 0 40 640 420 card|red ``
createSpriteEx3 cardGreen 480 300 card_green.img mtNone 0 40 640 420 card|green ``
setSnapSourceGroup card
setSnapTargetGroup box
setSnapMaxGeomDistance 80
setHitSourceGroup card
setHitTargetGroups box
setHitOperation hoSwap
createSpriteEx1 check 270 440 100 30 `` :check
check.setFill true $008000
check.setTextEx1 10 true $FFFFFF taCenter 0 `Check`
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:check
checkGroups `red>redBox|green>greenBox|blue>blueBox`
gotoIfCorrect right
msgBox `%@sceneVar[_checkGroupsCorrectSourceSpriteCount] of 3 cards are in their box. Drag each card into the box of its colour.`
END
:right
msgBox `All cards are in their boxes. Well done!`
END
