//!type JI3
beginUpdate teFuse
//= error "Another noncommitted beginUpdate already in progress"
beginUpdate
msgBox never
