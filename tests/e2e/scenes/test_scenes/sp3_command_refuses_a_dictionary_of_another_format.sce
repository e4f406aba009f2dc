//!type JI3
//= box "Invalid dictionary file format: '//!type SP2-1'"
executeSp3 1 dict.txt `a` 10 main.sce
END
//= file dict.txt
//!type SP2-1
a	The <one> word	one	two
