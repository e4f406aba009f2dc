//!type JI3
getTableRow rows.txt key2 v
getTableRow rows.txt key3 w
msgBox `%@sceneVar[v][%@sceneVar[w]]`
//= box "key2\ttwo[]"
//= file rows.txt
key1	one
key2	two
