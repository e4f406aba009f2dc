//!type JI3
createList l
l.load words.txt
l.getCount n
l.get 1 second
msgBox `%@sceneVar[n] %@sceneVar[second]`
//= box "3 beta"
l.delete 0
l.getCount n
l.get 0 first
msgBox `%@sceneVar[n] %@sceneVar[first]`
//= box "2 beta"
l.destroy
//= error "Object with ID \"l\" not found"
l.getCount n
//= file words.txt
alpha
beta
gamma
