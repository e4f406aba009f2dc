#include "platform/registry/registry.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "platform/fs/file_system.h"
#include "platform/ini/ini_file.h"

namespace plat {
namespace {

constexpr std::string_view kDefaultValueName = "@";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr size_t kDwordDigits = 8;

// Outer backslashes are trimmed so that differently written sub-keys meet in one entry:
// "\Software\Vendor\" with an empty value name gives "Software\Vendor\@".
std::string EntryName(std::string_view subKey, std::string_view valueName) {
  while (!subKey.empty() && subKey.front() == '\\') subKey.remove_prefix(1);
  while (!subKey.empty() && subKey.back() == '\\') subKey.remove_suffix(1);
  std::string entry(subKey);
  if (!entry.empty()) entry += '\\';
  entry += valueName.empty() ? kDefaultValueName : valueName;
  return entry;
}

std::optional<uint32_t> ParseDword(std::string_view raw) {
  // Exactly 14 characters are required, six for the prefix and eight digits, so the value always
  // fits 32 bits. "dword:00000040" gives 64, while "dword:40" is no DWORD and is left to
  // ReadString as text.
  if (raw.size() != kDwordPrefix.size() + kDwordDigits ||
      raw.substr(0, kDwordPrefix.size()) != kDwordPrefix) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (char c : raw.substr(kDwordPrefix.size())) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string_view RegistryRootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot: return "HKEY_CLASSES_ROOT";
    case RegistryRoot::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::CurrentUser: return "HKEY_CURRENT_USER";
    case RegistryRoot::Users: return "HKEY_USERS";
  }
  return {};
}

Registry::Registry(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> Registry::ReadRaw(RegistryRoot root, std::string_view subKey,
                                             std::string_view valueName) const {
  return IniFile::Load(filePath_).ReadRaw(RegistryRootName(root), EntryName(subKey, valueName));
}

void RegistryChanges::Add(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                          std::optional<std::string> raw) {
  changes_.push_back({root, EntryName(subKey, valueName), std::move(raw)});
}

void RegistryChanges::WriteString(RegistryRoot root, std::string_view subKey,
                                  std::string_view valueName, std::string_view value) {
  Add(root, subKey, valueName, "\"" + std::string(value) + "\"");
}

void RegistryChanges::WriteDword(RegistryRoot root, std::string_view subKey,
                                 std::string_view valueName, uint32_t value) {
  char digits[kDwordDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", value);
  Add(root, subKey, valueName, std::string(kDwordPrefix) + digits);
}

void RegistryChanges::DeleteValue(RegistryRoot root, std::string_view subKey,
                                  std::string_view valueName) {
  Add(root, subKey, valueName, std::nullopt);
}

void Registry::Apply(const RegistryChanges& changes) {
  IniFile file = IniFile::LoadForRewrite(filePath_);
  const std::string before = file.Text();
  for (const RegistryChanges::Change& change : changes.changes_) {
    const std::string_view section = RegistryRootName(change.root);
    if (change.raw) {
      file.Write(section, change.entry, *change.raw);
    } else {
      file.Remove(section, change.entry);
    }
  }
  if (file.Text() != before) file.Save(filePath_);
}

std::optional<std::string> Registry::ReadString(RegistryRoot root, std::string_view subKey,
                                                std::string_view valueName) const {
  // Loaded once for both reads below, so the check of the kind and the value returned come from
  // the same state of the file.
  IniFile file = IniFile::Load(filePath_);
  std::string section(RegistryRootName(root));
  std::string entry = EntryName(subKey, valueName);
  std::optional<std::string> raw = file.ReadRaw(section, entry);
  if (!raw || ParseDword(*raw)) return std::nullopt;
  return file.Read(section, entry);
}

std::optional<uint32_t> Registry::ReadDword(RegistryRoot root, std::string_view subKey,
                                            std::string_view valueName) const {
  std::optional<std::string> raw = ReadRaw(root, subKey, valueName);
  if (!raw) return std::nullopt;
  return ParseDword(*raw);
}

void Registry::WriteString(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                           std::string_view value) {
  RegistryChanges changes;
  changes.WriteString(root, subKey, valueName, value);
  Apply(changes);
}

void Registry::WriteDword(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                          uint32_t value) {
  RegistryChanges changes;
  changes.WriteDword(root, subKey, valueName, value);
  Apply(changes);
}

void Registry::DeleteValue(RegistryRoot root, std::string_view subKey, std::string_view valueName) {
  RegistryChanges changes;
  changes.DeleteValue(root, subKey, valueName);
  Apply(changes);
}

// The file follows the configuration directory, so that a process whose XDG_CONFIG_HOME changes
// (one test course after another) reads the one it names now.
Registry& SystemRegistry() {
  static std::optional<Registry> registry;
  std::string path = JoinPath(ProgramConfigDirectory(), "registry.ini");
  // Rebuilt only when the path differs. The new object takes the place of the old one, so
  // references from earlier calls then lead to the new file.
  if (!registry || registry->FilePath() != path) registry.emplace(std::move(path));
  return *registry;
}

}  // namespace plat
