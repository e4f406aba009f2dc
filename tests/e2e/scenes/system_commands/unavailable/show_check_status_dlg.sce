//!type JI3
//= error "Command \"showCheckStatusDlg\" is not available"
showCheckStatusDlg
