//!type JI3
setUserVar ab.x 1
setUserVar cd.x 3
deleteUserVars
msgBox `[%@userVar[ab.x]|%@userVar[cd.x]]`
//= box "[|]"
