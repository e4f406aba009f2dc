//!type JI3
// Words and comments: a page whose links open glossary entries and spoken or written comments
// in the two floating windows of the scene.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Words and comments`
createHtmlViewer page
page.setBounds 20 60 380 360
page.load comments.htm
page.setHotSpotClickCmd :link
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

// Every link of the page is a link of the course builder.
:link
doBuilderUrl `%@sceneVar[__pageUrl]`
END
