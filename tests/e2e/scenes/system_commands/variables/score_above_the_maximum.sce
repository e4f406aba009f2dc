//!type JI3
//= error "maxScore must equal or greater than score"
scoreToPercent 6 5 p
msgBox never
