#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ka/base/stream.h"

namespace vx {

// Names that every directory part reports as present and no archive file holds: asking a set
// for it tells whether the set is made of directory parts.
inline constexpr std::string_view kDirectoryPartProbe = "<DIRVXA_TEST>";

// One part of an archive set: a directory of plain files or one ARK2 archive file.
class TIVxVxa {
 public:
  virtual ~TIVxVxa() = default;

  // Where a contained item is stored: a file path, or the archive's path, "@", the item's
  // offset and size in decimal ("…/kolt.x01@1234,567"). Empty when the part lacks the name.
  virtual std::string GetLocation(std::string_view name) = 0;

  // The part's item names.
  virtual std::vector<std::string> ListNames() = 0;

  // A new stream on the item; it owns nothing below it.
  virtual std::unique_ptr<ka::Stream> OpenStream(std::string_view name) = 0;

  virtual bool Contains(std::string_view name) = 0;

  // The part's own path: a directory part's directory, an archive part's file ("" for a set).
  virtual std::string PartPath() const = 0;
};

}  // namespace vx
