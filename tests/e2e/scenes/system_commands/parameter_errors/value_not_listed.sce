//!type JI3
//= error "Parameter number 3 is invalid. Correct usage: \r\niterate itemMask startNumber iterationType=itUntilSceneVarEmpty callLabel"
iterate a# 1 itOnce l
