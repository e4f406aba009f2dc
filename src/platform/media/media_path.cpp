#include "platform/media/media_path.h"

#include <cctype>

#include "platform/fs/file_system.h"

namespace plat {
namespace {

// A scheme as URLs begin (a letter, then letters, digits, "+", "-" or "."), then a colon: libmpv
// would take what follows for a protocol's address instead of a file.
bool HasSchemePrefix(std::string_view name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (c == ':') return true;
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return false;
}

}  // namespace

std::optional<std::string> ResolveMediaPath(std::string_view name,
                                            std::string_view mediaDirectory) {
  if (name.empty() || HasSchemePrefix(name)) return std::nullopt;
  std::optional<std::string> path =
      ResolveExisting(IsAbsolutePath(name) ? std::string(name) : JoinPath(mediaDirectory, name));
  if (!path || !FileExists(*path)) return std::nullopt;
  return AbsolutePath(*path);
}

}  // namespace plat
