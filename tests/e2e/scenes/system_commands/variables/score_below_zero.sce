//!type JI3
//= error "score must be equal or greater than 0"
scoreToPercent -1 5 p
msgBox never
