//!type JI3
makeRandomPermutation 5 5 2 , p
getRandom 4 4 r
msgBox `%@sceneVar[p] %@sceneVar[r]`
//= box "05 4"
