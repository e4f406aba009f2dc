//!type JI3
createSpriteEx1 text 0 200 640 40 `` ``
text.setTextEx1 16 true $FFFFFF taCenter 0 `Hello! Click anywhere to go back to the list.`
createSpriteEx1 back 0 0 640 480 `` <SceneList>.sce
