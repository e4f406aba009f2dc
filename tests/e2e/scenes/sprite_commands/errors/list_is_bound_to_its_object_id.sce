//!type JI3
createList words
//= error "Object with ID \"words\" already exists"
createList words
msgBox `not reached`
