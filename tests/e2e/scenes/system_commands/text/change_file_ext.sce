//!type JI3
changeFileExt picture.bmp .img v
msgBox %@sceneVar[v]
//= box picture.img
