//!type JI3
//= error "Command \"executeSp2\" is not available"
executeSp2 1 dict.txt `` 10 main.sce
msgBox never
