//!type JI3
//= answer hot-spot A
setSceneVar _correct 1
showCheckStatusDlg
//= image-dialog _dg1correct.img A,75,155,68,32
