#pragma once

// The start-up check of the Ogg audio library, a load-time import of the program: it must lie
// beside the executable (the loader may have found it elsewhere on the library path) and be of
// revision 5 or later. Its texts name the library by its classic name.

#include <cstdint>
#include <functional>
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

// The failure text when the library is not a file in the directory or the loaded library's
// revision is below 5; nothing when the check passes. The revision is asked only of a library
// that lies there.
std::optional<std::string> FindOggAudioProblem(std::string_view directory,
                                               const std::function<int32_t()>& revision);

// The check beside the executable with the loaded library's OggGetRev; false after its error box.
bool CheckOggAudioDll();

}  // namespace vx
