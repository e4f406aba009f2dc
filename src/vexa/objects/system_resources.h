#pragma once

// The fixed texts of the System object's services.

#include <string>
#include <string_view>

namespace vx {

// A clip that failed: AudioFailureText(name) and one of the two endings.
inline constexpr std::string_view kAudioNotFoundText = " not found.";
inline constexpr std::string_view kAudioNotPlayableText =
    " found but could not be played (try closing other audio-applications).";
// Audio "name" ("name.ogg" or "name.wav"), the extension of the name replaced.
std::string AudioFailureText(std::string_view name);

}  // namespace vx
