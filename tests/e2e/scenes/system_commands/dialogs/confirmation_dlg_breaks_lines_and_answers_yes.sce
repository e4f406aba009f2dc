//!type JI3
//= answer yes
confirmationDlg `Save?\nReally?` v
//= box "Save?\r\nReally?"
msgBox %@sceneVar[v]
//= box 1
