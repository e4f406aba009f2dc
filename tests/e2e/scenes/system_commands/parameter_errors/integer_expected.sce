//!type JI3
//= error "Invalid integer: \"three\""
zeroPrefix v three
