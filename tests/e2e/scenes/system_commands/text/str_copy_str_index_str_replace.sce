//!type JI3
strCopy Hello 1 3 a
strIndex Hello ll b
strIndex Hello x c
strReplace a-b-c - + d
msgBox `%@sceneVar[a] %@sceneVar[b] %@sceneVar[c] %@sceneVar[d]`
//= box "ell 2 -1 a+b+c"
