//!type JI3
//= error "Command \"pemuli_play\" is not available"
pemuli_play clip.avi
