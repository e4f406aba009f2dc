//!type JI3
setUserVar ab.x 1
setUserVar ab.y 2
setUserVar cd.x 3
deleteUserVars `` .x
msgBox `[%@userVar[ab.x]|%@userVar[ab.y]|%@userVar[cd.x]]`
//= box "[|2|]"
