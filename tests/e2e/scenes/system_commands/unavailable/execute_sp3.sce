//!type JI3
//= error "Command \"executeSp3\" is not available"
executeSp3 4 dict.txt `a|b` 10 main.sce
