//!type JI3
//= answer hot-spot A
setSceneVar _correct 0
showCheckStatusDlg
//= image-dialog _dg1wrong.img A,75,155,68,32
