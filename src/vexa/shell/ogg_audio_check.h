#pragma once

// The start-up check of the Ogg audio library that the clip player loads: liboggaudio.so beside
// the executable, revision 5 or later. Its texts name the library by its classic name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kOggAudioLibraryName = "liboggaudio.so";
inline constexpr int32_t kRequiredOggAudioRevision = 5;
inline constexpr std::string_view kWrongOggAudioVersionText =
    "Wrong version of oggaudio.dll (need oggaudio.dll rev 5 or higher).";

// "Required file " and the path in upper case, then " not found.".
std::string RequiredFileNotFoundText(std::string_view path);

// The failure text for the library in the directory, or nothing when it is there with a
// revision of 5 or more. A file that does not load as a library or does not answer its revision
// counts as a wrong version.
std::optional<std::string> FindOggAudioProblem(std::string_view directory);

// The check beside the executable; false after its error box.
bool CheckOggAudioDll();

}  // namespace vx
