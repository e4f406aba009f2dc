//!type JI3
// The course menu: each entry goes to a scene by its name.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Vexa demo course`
createSpriteEx1 unit1 220 120 200 40 `` unit1.sce
unit1.setFill true $C08040
unit1.setTextEx1 12 true $FFFFFF taCenter 0 `Unit 1: colours`
createSpriteEx1 counter 220 180 200 40 `` counter.sce
counter.setFill true $C08040
counter.setTextEx1 12 true $FFFFFF taCenter 0 `Counting game`
createSpriteEx1 cards 220 240 200 40 `` cards.sce
cards.setFill true $C08040
cards.setTextEx1 12 true $FFFFFF taCenter 0 `Sort the cards`
createSpriteEx1 notes 220 300 200 40 `` notes.sce
notes.setFill true $808080
notes.setTextEx1 12 true $FFFFFF taCenter 0 `A page without a type`
createSpriteEx1 media 220 360 200 40 `` media.sce
media.setFill true $C08040
media.setTextEx1 12 true $FFFFFF taCenter 0 `Watch and listen`
createSpriteEx1 words 10 360 200 40 `` words.sce
words.setFill true $C08040
words.setTextEx1 12 true $FFFFFF taCenter 0 `Crossword`
createSpriteEx1 village 430 360 200 40 `` village.sce
village.setFill true $C08040
village.setTextEx1 12 true $FFFFFF taCenter 0 `The village`
createSpriteEx1 reading 430 300 200 40 `` reading.sce
reading.setFill true $C08040
reading.setTextEx1 12 true $FFFFFF taCenter 0 `Reading: colours`
createSpriteEx1 gaps 10 300 200 40 `` gaps.sce
gaps.setFill true $C08040
gaps.setTextEx1 12 true $FFFFFF taCenter 0 `Fill the gaps`
createSpriteEx1 tests 10 120 200 40 `` tests.sce
tests.setFill true $C08040
tests.setTextEx1 12 true $FFFFFF taCenter 0 `Tests`
createSpriteEx1 recording 10 180 200 40 `` recording.sce
recording.setFill true $C08040
recording.setTextEx1 12 true $FFFFFF taCenter 0 `Say it after me`
createSpriteEx1 dictation 430 180 200 40 `` dictation.sce
dictation.setFill true $C08040
dictation.setTextEx1 12 true $FFFFFF taCenter 0 `Dictation`
createSpriteEx1 dialogs 10 240 200 40 `` dialogs.sce
dialogs.setFill true $C08040
dialogs.setTextEx1 12 true $FFFFFF taCenter 0 `Help and dialogs`
createSpriteEx1 comments 430 120 200 40 `` comments.sce
comments.setFill true $C08040
comments.setTextEx1 12 true $FFFFFF taCenter 0 `Words and comments`
#include exit_button.inc
call greeting
END

// Greets the learner with the number of the visit, kept among the learner's variables.
:greeting
setSceneVar visits `%@userVar[visits]`
gotoIf `%@sceneVar[visits]` <> `` counted
setSceneVar visits 0
:counted
addSceneVar visits 1
setUserVar visits %@sceneVar[visits]
createSpriteEx1 hello 0 420 640 20 `` ``
hello.setTextEx1 10 false $FFFFFF taCenter 0 `Visit number %@sceneVar[visits]`
END
