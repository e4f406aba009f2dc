#pragma once

// Writes ARK2 archives for tests and for the demo course, with the same cipher constants as the
// reader (ka/cipher_keys.h). Items are laid out one after the other from offset 9, the directory
// follows them. Entries without data, a false item count and any cipher method let tests build
// damaged archives too.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa_test {

class ArkWriter {
 public:
  struct Entry {
    std::string name;
    int32_t offset = 0;
    int32_t size = 0;
  };

  explicit ArkWriter(uint8_t method) : method_(method) {}

  // Stores the item after the ones before and lists it; an item whose name has the extension
  // ".ogg" is stored plain, every other through the cipher.
  ArkWriter& Add(std::string_view name, std::string_view bytes);

  // Lists an entry without storing anything for it.
  ArkWriter& AddEntry(std::string_view name, int32_t offset, int32_t size);

  // Writes this item count in place of the number of entries.
  ArkWriter& SetCount(int32_t count);

  const std::vector<Entry>& Entries() const { return entries_; }

  std::string Bytes() const;
  void WriteFile(std::string_view path) const;

 private:
  uint8_t method_;
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, std::string>> data_;  // stored items: name, bytes
  int64_t dataSize_ = 0;
  bool countSet_ = false;
  int32_t count_ = 0;
};

}  // namespace vexa_test
