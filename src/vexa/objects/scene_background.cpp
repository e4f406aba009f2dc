/*
 * Keeps one process-wide, non-owning pointer to the installed background, null until one is
 * installed.
 */
#include "vexa/objects/scene_background.h"

namespace vx {
namespace {

ka::TBackground* gBackground = nullptr;

}  // namespace

ka::TBackground* SceneBackground() { return gBackground; }

void InstallSceneBackground(ka::TBackground* background) { gBackground = background; }

}  // namespace vx
