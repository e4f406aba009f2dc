//!type JI3
//= error "Command \"pemuli_setInitialPositions\" is not available"
pemuli_setInitialPositions 1 2 3 4
