//!type JI3
//= error "Command \"pemuli_close\" is not available"
pemuli_close
