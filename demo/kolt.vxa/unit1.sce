//!type JIX
// Colours: click the square whose colour the question names.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Unit 1: which one is red?`
createSpriteEx1 red 120 160 120 120 `` :right
red.setFill true $0000FF
createSpriteEx1 green 260 160 120 120 `` :wrong
green.setFill true $00C000
createSpriteEx1 blue 400 160 120 120 `` :wrong
blue.setFill true $FF0000
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:right
msgBox `Yes, that one is red.`
executeCmd main.sce
END

:wrong
msgBox `That is %@sceneVar[__sender]. Try again.`
END
