//!type JI3
//= answer hot-spot no
showImageDlg card.img yes,0,0,10,10,no,10,0,10,10 choice
//= image-dialog card.img yes,0,0,10,10,no,10,0,10,10
//= var sceneVar choice no
