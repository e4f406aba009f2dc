#pragma once

// The fixed texts and the text compositions of the System object's services.

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// getSysInfo 0: the engine level that the built-in program checks (it needs 19 or more); 1: the
// program's version text.
inline constexpr std::string_view kEngineLevelText = "24";
inline constexpr std::string_view kVersionText = "exe 14.9.04 R8";

// A clip that failed: AudioFailureText(name) and one of the two endings.
inline constexpr std::string_view kAudioNotFoundText = " not found.";
inline constexpr std::string_view kAudioNotPlayableText =
    " found but could not be played (try closing other audio-applications).";
// Audio "name" ("name.ogg" or "name.wav"), the extension of the name replaced.
std::string AudioFailureText(std::string_view name);

// The system options of setSysOption.
inline constexpr std::string_view kDrawDebugCenterPointsOption = "drawDebugCenterPoints";
inline constexpr std::string_view kErrorSoundEnabledOption = "errorSoundEnabled";
// Unknown sysOption "name".
std::string UnknownSysOptionText(std::string_view name);

// The figures of getSysInfo 6 since the last transition.
struct TVxSceneStatistics {
  int32_t imageLoadCount = 0;
  int64_t imageLoadBytes = 0;
  int32_t prefetchWaitingCount = 0;
  std::string prefetchWaitingList;  // "(a, b)", or empty
  int64_t prefetchWaitingBytes = 0;
  int32_t prefetchHitCount = 0;
  uint32_t transitionTimeMs = 0;
  int32_t oggRevision = 0;
};

// The lines of getSysInfo 6, each ending in CR LF; byte counts with "." between groups of three
// digits, the transition time in seconds with three decimals and the given decimal separator.
std::string StatisticsText(const TVxSceneStatistics& statistics, char decimalSeparator);

// 1234567 as "1.234.567".
std::string GroupDigits(int64_t value);

}  // namespace vx
