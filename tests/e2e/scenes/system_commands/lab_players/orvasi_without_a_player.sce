//!type JI3
orvasi_getInstallStatus installed
//= var sceneVar installed 0
orvasi_setInitialPositions 10 20 30 40
//= box "Orvasi.exe not found."
orvasi_play clip.avi
orvasi_close
//= var sceneVar closed 1
setSceneVar closed 1
