// The user data file reader on arbitrary bytes: it either raises its own error or the read
// error, or loads items that write and read back unchanged. Never a crash, a read outside the
// input or an allocation beyond it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ka/base/exception.h"
#include "ka/base/memory_stream.h"
#include "vexa/res/user_data_file.h"

namespace {

bool SameItems(const vx::TVxRegItems& a, const vx::TVxRegItems& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const vx::TVxRegItem& x = a.Items(i);
    const vx::TVxRegItem& y = b.Items(i);
    if (x.name != y.name || x.type != y.type || x.value != y.value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ka::MemoryStream input(std::string(reinterpret_cast<const char*>(data), size));
  vx::TVxRegItems loaded;
  try {
    vx::ReadUserData(input, loaded);
  } catch (const ka::Exception&) {
    return 0;
  }
  ka::MemoryStream written;
  vx::WriteUserData(written, loaded);
  written.SetPosition(0);
  vx::TVxRegItems reloaded;
  vx::ReadUserData(written, reloaded);
  if (!SameItems(loaded, reloaded)) __builtin_trap();
  return 0;
}
