//!type JI3
//= error "Invalid integer: \"soon\""
beginUpdate teFuse soon
beginUpdate
endUpdate
