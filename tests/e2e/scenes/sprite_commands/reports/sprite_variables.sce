//!type JI3
createSprite s
s.setVar colour red
s.getVar colour a
s.setVar colour ""
s.getVar colour b
msgBox `[%@sceneVar[a]] [%@sceneVar[b]]`
//= box "[red] []"
