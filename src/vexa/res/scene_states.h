#pragma once

// Scene-state marks of developer mode: "_scestates.txt" in the newest directory part of the
// archive set holds lines scene=YELLOW or scene=GREEN, kept sorted without regard to case. A
// scene's mark cycles none, yellow, green, none.

#include <cstdint>
#include <string_view>

namespace vx {

class TVxResManager;

inline constexpr std::string_view kSceneStatesFileName = "_scestates.txt";
inline constexpr std::string_view kCleanSceneStates = "<CLEAN>";
inline constexpr std::string_view kYellowMark = "YELLOW";
inline constexpr std::string_view kGreenMark = "GREEN";

// Moves the scene's mark one step on and returns the new one: 0 none, 1 yellow, 2 green; -1 when
// the archive set has no directory part. The name "<CLEAN>" instead removes the lines of scenes
// that no longer exist: 1 when it removed any, else 0 (also when there is no file yet, which it
// then does not create). File errors propagate.
int32_t CycleSceneState(TVxResManager& resources, std::string_view scene);

// The same with the process's resource manager.
int32_t CycleSceneState(std::string_view scene);

}  // namespace vx
