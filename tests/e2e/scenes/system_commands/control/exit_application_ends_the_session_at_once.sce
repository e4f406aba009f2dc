//!type JI3
exitApplication
//= quit
