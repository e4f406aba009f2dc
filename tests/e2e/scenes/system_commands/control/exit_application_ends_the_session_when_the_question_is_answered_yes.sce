//!type JI3
//= answer yes
exitApplication `Quit now?`
//= box "Quit now?"
//= quit
