//!type JI3
//= picture _sp2bg.bmp 640 480 $FFFFFF
//= picture _sp3playbtn.bmp 30 30 $00C000
//= picture _sp3oksign.bmp 40 60 $00C000
//= picture _sp3enterbtn.bmp 60 22 $00C000
//= picture _sp3choicebar.bmp 300 22 $C0C0C0
executeSp2 1 dict.txt `zz|a` 10 done.sce
END
//= box "Item with ID 'zz' not found."
//= click 260 249
//= var appVar _sp2Finished 1
//= var appVar _sp2CorrectIdList a
//= var appVar _sp3Finished ""
//= file dict.txt
a	The <one> word	one
//= file done.sce
//!type JI3
END
