#pragma once

// The reader of ARK2 archives. Layout (integers 32-bit little-endian, text 8-bit):
//   0      "ARK2"                                  plain
//   4      cipher method, 0 to 3 (one byte)        plain
//   5      directory offset D                      enciphered
//   9..D   item data, each item one run of bytes   enciphered, except items named *.ogg
//   D      item count N                            enciphered
//   D+4    N entries: name length L (one byte), L name bytes, offset, size   enciphered
// Every enciphered byte is keyed by its absolute offset in the file (cipher_keys.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ka/ark_items.h"
#include "ka/base/exception.h"
#include "ka/base/stream.h"
#include "ka/cipher_stream.h"
#include "ka/client_stream.h"

namespace ka {

inline constexpr std::string_view kArkMagic = "ARK2";

// "Resource "x" not found", raised for a name that an archive (or an archive set) does not hold.
class EResourceNotFound : public Exception {
 public:
  explicit EResourceNotFound(std::string_view name);
};

// "Unknown file format ($XXXXXXXX)": the first four bytes as a little-endian number in hexadecimal.
std::string UnknownFileFormatText(uint32_t magic);

// The part of an item that lies inside the file: where a window over it starts and how long it
// is. A damaged entry gives an empty or shortened window, never one outside the file.
struct TKaArkWindow {
  int64_t Start = 0;
  int64_t Size = 0;
};

class TKaArkReader {
 public:
  // Reads and checks the header and the directory of the archive in raw (which stays the
  // caller's and must outlive the reader). Raises UnknownFileFormatText for a file that is not
  // ARK2, kUnknownCipherMethodText for a method above 3, and EReadError for a header or
  // directory that is truncated or whose offset or count points outside the file.
  explicit TKaArkReader(Stream& raw);

  int Count() const { return items_.Count(); }
  const std::string& Names(int index) const { return items_.Items(index).Name; }
  const TKaArkItem& Items(int index) const { return items_.Items(index); }
  int IndexOf(std::string_view name) const { return items_.IndexOf(name); }
  uint8_t Method() const { return cipher_->Method(); }

  // The item clamped to the file.
  TKaArkWindow Window(const TKaArkItem& item) const;

  // A new window over the item: over the raw file for a name with the extension ".ogg" (stored
  // plain), otherwise over the deciphering stream. Raises EResourceNotFound for an unknown name.
  std::unique_ptr<TKaClientStream> OpenItem(std::string_view name);

 private:
  void ReadDirectory();

  Stream& raw_;
  int64_t fileSize_ = 0;
  std::unique_ptr<TKaCipherStream> cipher_;
  TKaArkItems items_;
};

}  // namespace ka
