//!type JI3
beginUpdate
endUpdate
//= error "endUpdate without beginUpdate"
endUpdate
