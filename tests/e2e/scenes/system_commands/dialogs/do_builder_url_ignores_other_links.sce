//!type JI3
doBuilderUrl `http://x/?id=1&type=other&`
msgBox after
//= box after
