#pragma once

// The registry the program reads and writes in place of the system registry: one ini file
// (ini_file.h) whose sections are the four root keys. Inside a section each value is one line
// "sub\key\name=value", the sub-key without regard to case and "@" as the name of a key's unnamed
// default value:
//
//   [HKEY_LOCAL_MACHINE]
//   Software\Vendor\Course\@="default value of the key"
//   Software\Vendor\Course\Path="/srv/course"
//   [HKEY_CURRENT_USER]
//   Software\Vendor\Player\Left=dword:00000040
//
// String values are written in double quotes, so they read back exactly (hand-written files may
// leave them unquoted); DWORD values as "dword:" and eight hex digits. The file is read at every
// call and replaced whole at every write, so several programs sharing it see each other's
// settings; a missing file holds no values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class RegistryRoot { ClassesRoot, LocalMachine, CurrentUser, Users };

// "HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_USERS".
std::string_view RegistryRootName(RegistryRoot root);

// Values to write and to delete, made at once by Registry::Apply.
class RegistryChanges {
 public:
  void WriteString(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                   std::string_view value);
  void WriteDword(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                  uint32_t value);
  void DeleteValue(RegistryRoot root, std::string_view subKey, std::string_view valueName);

 private:
  friend class Registry;
  struct Change {
    RegistryRoot root;
    std::string entry;
    std::optional<std::string> raw;  // nothing: delete
  };
  void Add(RegistryRoot root, std::string_view subKey, std::string_view valueName,
           std::optional<std::string> raw);

  std::vector<Change> changes_;
};

class Registry {
 public:
  explicit Registry(std::string filePath);

  // The value of a key (an empty name: the key's default value); nothing when the key or value
  // is absent or of the other kind.
  std::optional<std::string> ReadString(RegistryRoot root, std::string_view subKey,
                                        std::string_view valueName) const;
  std::optional<uint32_t> ReadDword(RegistryRoot root, std::string_view subKey,
                                    std::string_view valueName) const;

  // The changes in their order, by one replace of the file, so that no other program ever sees
  // some of them without the others; nothing is written when they change nothing. Deleting an
  // absent value does nothing. Raises the file system's errors when the file cannot be read or
  // replaced, and then has changed nothing.
  void Apply(const RegistryChanges& changes);

  // One change, as Apply makes it.
  void WriteString(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                   std::string_view value);
  void WriteDword(RegistryRoot root, std::string_view subKey, std::string_view valueName,
                  uint32_t value);
  void DeleteValue(RegistryRoot root, std::string_view subKey, std::string_view valueName);

  const std::string& FilePath() const { return filePath_; }

 private:
  std::optional<std::string> ReadRaw(RegistryRoot root, std::string_view subKey,
                                     std::string_view valueName) const;

  std::string filePath_;
};

// The registry of this user: "registry.ini" in the program's XDG config directory.
Registry& SystemRegistry();

}  // namespace plat
