//!type JI3
//= error "Too few parameters; 1 found, total of 2..2147483647 required"
addUserVars total
