//!type JI3
//= error "Command \"orvasi_close\" is not available"
orvasi_close
