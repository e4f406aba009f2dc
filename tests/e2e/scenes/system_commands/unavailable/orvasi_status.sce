//!type JI3
//= error "Command \"orvasi_getInstallStatus\" is not available"
orvasi_getInstallStatus v
