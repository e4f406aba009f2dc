//!type JI3
// Watch and listen: a short film with the control strip below it, and a bell that a button rings.
// The end of each clip has a command of its own.
createSpriteEx1 title 0 0 640 40 `` ``
title.setFill true $804000
title.setTextEx1 14 true $FFFFFF taCenter 0 `Watch and listen`
createStdMediaPlayer bell
bell.setVisible false
bell.setEndOfClipCmd :bellRang
bell.open chime.wav
createStdMediaPlayer film
film.setBounds 240 80 160 120
createMediaButtons strip
strip.loadImage media_strip.img
strip.setTextButtonVisible false
strip.setPosition 260 210
film.setMediaButtons strip
film.setEndOfClipCmd :filmEnded
film.open colours.y4m
film.preview
createSpriteEx1 ring 240 280 160 40 `` :ring
ring.setFill true $C08040
ring.setTextEx1 12 true $FFFFFF taCenter 0 `Ring the bell`
createSpriteEx1 back 10 440 90 30 `` main.sce
back.setFill true $C08040
back.setTextEx1 10 true $FFFFFF taCenter 0 `Menu`
#include exit_button.inc
END

:ring
bell.setPosition 0
bell.play
END

:bellRang
msgBox `The bell has rung.`
END

:filmEnded
msgBox `That was the whole film.`
END
