//!type JI3
//= error "Command \"doBuilderUrl\" is not available"
doBuilderUrl `http://x/?id=1&type=comment&`
