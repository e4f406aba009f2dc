//!type JIX
createSpriteEx1 red 120 160 120 120 `` :colour
red.setFill true $0000FF
createSpriteEx1 green 260 160 120 120 `` :colour
green.setFill true $00C000
createSpriteEx1 back 10 440 90 30 `` <SceneList>.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `List`
END
:colour
msgBox `You clicked %@sceneVar[__sender].`
END
