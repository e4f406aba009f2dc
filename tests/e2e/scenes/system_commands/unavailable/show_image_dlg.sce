//!type JI3
//= error "Command \"showImageDlg\" is not available"
showImageDlg pic.img `A,1,1,5,5` v
