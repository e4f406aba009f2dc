//!type JI3
// Reading: a page with pictures and links beside the learner's word list, which can be printed.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Reading: colours`
createHtmlViewer page
page.setBounds 20 60 380 360
page.load reading.htm
page.setHotSpotClickCmd :link
createMemo words
words.setBounds 420 60 200 200
words.load words.txt
createSpriteEx1 print 420 280 200 30 `` :print
print.setFill true $C08040
print.setTextEx1 10 true $FFFFFF taCenter 0 `Print the page`
#include exit_button.inc
END

// The page's "back" link goes to the menu; the others name their colour.
:link
gotoIf `%@sceneVar[__pageUrl]` = `menu.htm?x-link-color=green` menu
msgBox `You read about %@sceneVar[__pageUrl].`
END

:menu
executeCmd main.sce
END

:print
page.print `Reading: colours`
END
