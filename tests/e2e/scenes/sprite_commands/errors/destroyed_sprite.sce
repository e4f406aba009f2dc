//!type JI3
createSprite s
s.destroy
//= error "Object with ID \"s\" not found"
s.setVisible false
msgBox `not reached`
