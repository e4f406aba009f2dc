//!type JI3
//= answer no
exitApplication `Quit now?`
//= box "Quit now?"
msgBox stayed
//= box stayed
