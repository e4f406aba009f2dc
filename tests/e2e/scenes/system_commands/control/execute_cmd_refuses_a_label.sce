//!type JI3
//= error "Specifying a label is not allowed in executeCmd"
executeCmd :start
msgBox never
:start
