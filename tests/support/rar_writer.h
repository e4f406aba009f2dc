#pragma once

// Writes RAR 4 archives with stored (uncompressed) entries, which libarchive reads but cannot
// write: the marker block, the archive header, one file block per entry with the data after it,
// and the end-of-archive block, each header with its CRC (the low 16 bits of the CRC-32 of the
// header from its type byte on). Files and directories come from a Windows host, with "\" in
// their names as that host writes them; links and special files from a Unix host, whose file
// attributes are the mode.

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa_test {

class RarWriter {
 public:
  RarWriter& AddFile(std::string_view name, std::string_view bytes);
  RarWriter& AddDirectory(std::string_view name);
  RarWriter& AddSymlink(std::string_view name, std::string_view target);
  // An entry of a Unix host with this mode (such as a FIFO, 010644).
  RarWriter& AddUnixEntry(std::string_view name, uint32_t mode, std::string_view bytes = "");

  std::string Bytes() const;
  void WriteFile(std::string_view path) const;

 private:
  RarWriter& AddBlock(std::string_view name, uint8_t hostOs, uint32_t attributes, uint16_t flags,
                      std::string_view bytes);

  std::string blocks_;
};

}  // namespace vexa_test
