// Arbitrary text as a resource location "path@offset,size". Whenever the resource manager's
// reading takes it for an archive window, the Ogg library's reading takes the same window, so
// that a clip plays what the manager found; text that is no window stays a path whole. Any
// path, with any "@" and "," in it, and numbers from the text come back out of a formatted
// location unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/oggaudio/clip_location.h"
#include "vexa/res/archive_location.h"

namespace {

bool SameWindow(const vx::ArchiveLocation& archive, const plat::ClipLocation& clip) {
  return clip.isWindow && clip.path == archive.path && archive.offset >= 0 && archive.size >= 0 &&
         clip.offset == static_cast<uint64_t>(archive.offset) && clip.size == static_cast<uint64_t>(archive.size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<vx::ArchiveLocation> archive = vx::ParseArchiveLocation(text);
  const plat::ClipLocation clip = plat::ParseClipLocation(text);
  if (archive && !SameWindow(*archive, clip)) __builtin_trap();
  if (!clip.isWindow && clip.path != text) __builtin_trap();

  uint64_t seed = 1469598103934665603u;
  for (const uint8_t byte : std::string_view(text)) seed = (seed ^ byte) * 1099511628211u;
  const vx::ArchiveLocation made{std::string(text), static_cast<int64_t>(seed >> 33),
                                 static_cast<int64_t>(seed & 0x7FFFFFFF)};
  const std::string formatted = vx::FormatArchiveLocation(made.path, made.offset, made.size);
  const std::optional<vx::ArchiveLocation> parsed = vx::ParseArchiveLocation(formatted);
  if (!parsed || parsed->path != made.path || parsed->offset != made.offset || parsed->size != made.size) {
    __builtin_trap();
  }
  if (!SameWindow(made, plat::ParseClipLocation(formatted))) __builtin_trap();
  return 0;
}
