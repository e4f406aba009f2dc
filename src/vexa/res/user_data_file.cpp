/*
 * Reads and writes an item list as a counted run of string triples behind a magic; both functions
 * must keep the same field order.
 */
#include "vexa/res/user_data_file.h"

#include "ka/stream_utils.h"

namespace vx {

void ReadUserData(ka::Stream& stream, TVxRegItems& items) {
  char magic[4];
  stream.ReadBuffer(magic, sizeof magic);
  if (std::string_view(magic, sizeof magic) != kUserDataMagic) throw EVxReg();
  int32_t count = ka::ReadStreamInt(stream);
  for (int32_t i = 0; i < count; ++i) {
    TVxRegItem item;
    item.name = ka::ReadStreamString(stream);
    item.type = ka::ReadStreamString(stream);
    item.value = ka::ReadStreamString(stream);
    // Records join the caller's list one by one, so when a later read fails, those added before it
    // stay there.
    items.Add(std::move(item));
  }
}

void WriteUserData(ka::Stream& stream, const TVxRegItems& items) {
  stream.WriteBuffer(kUserDataMagic.data(), static_cast<int64_t>(kUserDataMagic.size()));
  ka::WriteStreamInt(stream, items.Count());
  for (int i = 0; i < items.Count(); ++i) {
    const TVxRegItem& item = items.Items(i);
    ka::WriteStreamString(stream, item.name);
    ka::WriteStreamString(stream, item.type);
    ka::WriteStreamString(stream, item.value);
  }
}

}  // namespace vx
