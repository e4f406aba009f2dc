//!type JI3
//= answer no
confirmationDlg Save? v
//= box Save?
msgBox %@sceneVar[v]
//= box 0
