//!type JI3
processMessages
wait 5
msgBox done
//= box done
