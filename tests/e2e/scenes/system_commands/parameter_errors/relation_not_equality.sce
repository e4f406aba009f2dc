//!type JI3
//= error "Parameter number 3 is invalid. Correct usage: \r\nsetSceneVarIf sceneVarId value1 relOp== value2 thenValue elseValue"
setSceneVarIf v 1 < 2 t e
