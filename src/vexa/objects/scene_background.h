#pragma once

// The scene view's background: the surface that script objects put their sprites on and the
// parent of the controls they make (TVxScriptObject::Background). The scene view installs it
// once it has made it and removes it before it goes; while none is installed, sprites are made
// off any background.

namespace ka {
class TBackground;
}

namespace vx {

ka::TBackground* SceneBackground();

// The caller keeps ownership; nullptr removes the installation.
void InstallSceneBackground(ka::TBackground* background);

}  // namespace vx
