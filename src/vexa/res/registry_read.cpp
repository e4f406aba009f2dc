#include "vexa/res/registry_read.h"

#include <optional>

#include "ka/base/exception.h"
#include "platform/text/ansi_text.h"

namespace vx {
namespace {

std::optional<plat::RegistryRoot> RootNamed(std::string_view name) {
  std::string upper = plat::AnsiUpperCase(name);
  for (plat::RegistryRoot root : {plat::RegistryRoot::ClassesRoot, plat::RegistryRoot::LocalMachine,
                                  plat::RegistryRoot::CurrentUser, plat::RegistryRoot::Users}) {
    if (upper == plat::RegistryRootName(root)) return root;
  }
  return std::nullopt;
}

}  // namespace

std::string ReadRegistryString(std::string_view keyPath, std::string_view valueName,
                               std::string_view defaultValue, const plat::Registry& registry) {
  // The registry addresses a key's unnamed value by an empty name, so the placeholder must be
  // replaced before the read.
  if (plat::AnsiSameText(valueName, kDefaultValueName)) valueName = {};
  size_t separator = keyPath.find('\\');
  if (separator == std::string_view::npos) return std::string(defaultValue);
  // "hkey_users\A\B" is cut into the root "hkey_users" and the sub-key "A\B".
  std::optional<plat::RegistryRoot> root = RootNamed(keyPath.substr(0, separator));
  if (!root) return std::string(defaultValue);
  try {
    return registry.ReadString(*root, keyPath.substr(separator + 1), valueName)
        .value_or(std::string(defaultValue));
  } catch (const ka::Exception&) {
    return std::string(defaultValue);
  }
}

}  // namespace vx
