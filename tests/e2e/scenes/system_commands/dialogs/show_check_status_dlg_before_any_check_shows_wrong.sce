//!type JI3
//= answer hot-spot A
showCheckStatusDlg
//= image-dialog _dg1wrong.img A,75,155,68,32
