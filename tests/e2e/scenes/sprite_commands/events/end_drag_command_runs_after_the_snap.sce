//!type JI3
//= picture piece.bmp 20 20 $FF0000
setSnapSourceGroup p
setSnapTargetGroup t
createSpriteEx1 t 200 100 40 40 t ""
createSpriteEx3 p 20 20 piece.img mtNone 0 0 640 480 p "" :dropped
END
//= drag p 215 117
:dropped
p.getPosition x y
p.getBeginDragCenterPoint bx by
msgBox `%@sceneVar[_eventSprite] at %@sceneVar[x] %@sceneVar[y] from %@sceneVar[bx] %@sceneVar[by]`
//= box "p at 210 110 from 30 30"
END
