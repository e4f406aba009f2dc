//!type JI3
createGapfill g
g.setBounds 10 10 400 200
g.loadFromString `One <gap type="write" items="two|2" comment="two.wav">\nthree`
g.focusFirstGap
g.getCurrentComment c
msgBox `[%@sceneVar[c]]`
//= box "[two.wav]"
g.setMarkedGapColors $0000FF $00FFFF
g.setLineSpacing 120
g.setFontSize 12
g.setGapFontSize 11
g.setColor $FFFFFF
g.load story.gf
g.focusFirstGap
g.getCurrentComment c
msgBox `[%@sceneVar[c]]`
//= box "[]"
g.setEnterKeyCmd :entered
END
//= type ma
//= key Return
:entered
g.check n
msgBox `%@sceneVar[n]`
//= box "0"
END
//= file story.gf
First <gap type="write" items="man|men">
second <gap type="write" items="x">
