//!type JI3
// Counting: every click on the button adds one; at three the scene says so and starts again.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Click the button three times`
createSpriteEx1 button 220 180 200 60 `` :count
button.setFill true $C08040
button.setTextEx1 12 true $FFFFFF taCenter 0 `Count`
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
setSceneVar clicks 0
END

:count
addSceneVar clicks 1
gotoIf %@sceneVar[clicks] = 3 done
END

:done
msgBox `Three! You came from %@sceneVar[_lastSceResName].`
setSceneVar clicks 0
END
