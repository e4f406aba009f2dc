//!type JI3
// A picture whose click regions are read from a matrix of the same size: pressing the house or
// the tree names it.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Find the house and the tree`
createMatrix regions
regions.load village_regions.bmp
createSpriteEx3 village 170 100 village.img mtNone 0 0 640 480 `` :pressed
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:pressed
regions.getValue %@sceneVar[__Sprite_mouseDown_x] %@sceneVar[__Sprite_mouseDown_y] 0 region
gotoIf %@sceneVar[region] = 1 house
gotoIf %@sceneVar[region] = 2 tree
msgBox `That is the sky or the meadow.`
END
:house
msgBox `That is the house.`
END
:tree
msgBox `That is the tree.`
END
