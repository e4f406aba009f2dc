#pragma once

// The user data file (".vxr"), little-endian:
//   "VXR1"      the magic, 4 bytes
//   N           item count, signed 32-bit
//   N records   Name, Type, Value, each a length-prefixed string (ka/stream_utils.h)
// Records are written in the list's sorted order; the reader takes any order and any type text
// and adds every record to the list, so a later record replaces an earlier one of the same name.
// Bytes after the N-th record are ignored.

#include <string>
#include <string_view>

#include "ka/base/exception.h"
#include "ka/base/stream.h"
#include "vexa/res/reg_items.h"

namespace vx {

inline constexpr std::string_view kUserDataMagic = "VXR1";
inline constexpr std::string_view kCorruptUserDataText = "Unsupported or corrupt user data file";

// A user data file that does not begin with the magic.
class EVxReg : public ka::Exception {
 public:
  EVxReg() : ka::Exception(std::string(kCorruptUserDataText)) {}
};

// Adds the file's records to items. Raises EVxReg for a wrong magic and ka::EReadError when
// the stream ends before the records it announces do.
void ReadUserData(ka::Stream& stream, TVxRegItems& items);

void WriteUserData(ka::Stream& stream, const TVxRegItems& items);

}  // namespace vx
