//!type JI3
msgBox `a\nb`
//= box "a\\nb"
