#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Why a name that resolves to no file does not open.
inline constexpr std::string_view kMediaFileNotFoundText = "media file not found";

// The local file a media name stands for: an absolute path as it stands, any other name in the
// media directory, found without regard to case. Nothing for a name that is no existing regular
// file, and for one with a URL scheme or a protocol prefix ("http://", "file:", "av://"), so that
// such a name fails as a missing file does.
std::optional<std::string> ResolveMediaPath(std::string_view name, std::string_view mediaDirectory);

}  // namespace plat
