//!type JI3
//= error "Command \"orvasi_play\" is not available"
orvasi_play clip.avi
