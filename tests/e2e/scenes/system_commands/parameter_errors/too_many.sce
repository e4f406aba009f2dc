//!type JI3
//= error "Too many parameters; 1 found, total of 0 allowed"
endUpdate now
