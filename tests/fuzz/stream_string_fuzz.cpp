// Reads integers and length-prefixed strings from arbitrary bytes until the stream ends. Only
// the read error may escape the readers, and no single allocation made while reading may be
// larger than the input: a damaged length must fail before it costs memory.

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "ka/base/memory_stream.h"
#include "ka/stream_utils.h"

namespace {

// Room for the exception object and its message when the read error is raised.
constexpr size_t kAllocationSlack = 512;

thread_local bool watching = false;
thread_local size_t largestAllocation = 0;

void OnMalloc(const volatile void*, size_t size) {
  if (watching && size > largestAllocation) largestAllocation = size;
}

void OnFree(const volatile void*) {}

// One selector byte before each value: odd reads an integer, even a string.
void ReadAll(ka::MemoryStream& stream, size_t inputSize) {
  unsigned char selector;
  while (stream.Read(&selector, 1) == 1) {
    if (selector & 1) {
      ka::ReadStreamInt(stream);
    } else if (ka::ReadStreamString(stream).size() > inputSize) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ka::MemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  largestAllocation = 0;
  watching = true;
  try {
    ReadAll(stream, size);
  } catch (const ka::EReadError&) {
  }
  watching = false;
  if (largestAllocation > size + kAllocationSlack) __builtin_trap();
  return 0;
}
