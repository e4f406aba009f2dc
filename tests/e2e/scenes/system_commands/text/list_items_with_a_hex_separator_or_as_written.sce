//!type JI3
getListItem a|b $7C 1 v
getListItem x;y ; 0 w
getListItemCount a|b|c $7C n
msgBox `%@sceneVar[v] %@sceneVar[w] %@sceneVar[n]`
//= box "b x 3"
