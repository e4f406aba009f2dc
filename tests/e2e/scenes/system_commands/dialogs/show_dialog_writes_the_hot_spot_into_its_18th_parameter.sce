//!type JI3
//= answer hot-spot b
showDialog pic.img 300 200 0 0 0 `HTML:Hello` 10 10 280 100 255 Arial 12 0 `a,0,0,5,5,b,5,0,5,5` 0 spot
//= image-dialog pic.img a,0,0,5,5,b,5,0,5,5
//= var sceneVar spot b
