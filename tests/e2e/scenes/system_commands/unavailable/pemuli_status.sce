//!type JI3
//= error "Command \"pemuli_getInstallStatus\" is not available"
pemuli_getInstallStatus v
