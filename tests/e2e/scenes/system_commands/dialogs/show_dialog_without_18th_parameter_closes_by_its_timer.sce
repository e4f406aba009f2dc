//!type JI3
setSceneVar spot unchanged
showDialog `` 350 70 16711680 0 0 `TEXT:Wait` 0 20 350 35 16711680 Arial 12 16777215 `` 1500
//= image-dialog "" "" 1500
//= var sceneVar spot unchanged
