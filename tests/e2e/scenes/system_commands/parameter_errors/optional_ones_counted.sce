//!type JI3
//= error "Too many parameters; 3 found, total of 0..2 allowed"
beginUpdate teFuse 5 6
