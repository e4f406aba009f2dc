// Opens arbitrary bytes as an ARK2 archive, then reads every item whole and checks its window.
// Only the reader's own errors may escape, no window may reach outside the file, and no single
// allocation may be much larger than the input: a damaged count, offset or size costs nothing.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ka/ark_reader.h"
#include "ka/base/memory_stream.h"
#include "ka/cipher_keys.h"

namespace {

// Room for the cipher stream's work buffer, exception objects and the item table's growth.
constexpr size_t kAllocationSlack = ka::TKaCipherStream::kWorkBufferSize + 4096;

thread_local bool watching = false;
thread_local size_t largestAllocation = 0;

void OnMalloc(const volatile void*, size_t size) {
  if (watching && size > largestAllocation) largestAllocation = size;
}

void OnFree(const volatile void*) {}

// Each item gets a buffer of exactly its size: a growing one would double its capacity and
// count against the reader's allocations.
void ReadEveryItem(ka::TKaArkReader& reader, int64_t fileSize) {
  for (int i = 0; i < reader.Count(); ++i) {
    std::unique_ptr<ka::TKaClientStream> item = reader.OpenItem(reader.Names(i));
    if (item->Start() < 0 || item->Size() < 0 || item->Start() + item->Size() > fileSize) __builtin_trap();
    std::vector<char> buffer(static_cast<size_t>(item->Size()));
    if (item->Read(buffer.data(), item->Size() + 1) != item->Size()) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ka::ActiveCipherKeys();  // its tables are made once per process, not per archive
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ka::MemoryStream file(std::string(reinterpret_cast<const char*>(data), size));
  largestAllocation = 0;
  watching = true;
  try {
    ka::TKaArkReader reader(file);
    ReadEveryItem(reader, static_cast<int64_t>(size));
  } catch (const ka::Exception&) {
  }
  watching = false;
  if (largestAllocation > size + kAllocationSlack) __builtin_trap();
  return 0;
}
