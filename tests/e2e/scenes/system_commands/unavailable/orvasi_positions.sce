//!type JI3
//= error "Command \"orvasi_setInitialPositions\" is not available"
orvasi_setInitialPositions 1 2 3 4
