//!type JI3
//= error "Command \"showDialog\" is not available"
showDialog pic.img 300 200 0 0 0 `Hello` 10 10 280 100 255 Arial 12 0 `` 0 spot
