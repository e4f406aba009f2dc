//!type JI3
//= error "Command \"installExtFromWeb\" is not available"
installExtFromWeb http://a/x.rar http://b/x.rar http://c/
