//!type JI3
beginUpdate
endUpdate
beginUpdate teFuse 20
endUpdate
beginUpdate teFuse
endUpdate
msgBox painted
//= box painted
