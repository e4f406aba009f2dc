//!type JI3
//= error "endUpdate without beginUpdate"
endUpdate
msgBox never
