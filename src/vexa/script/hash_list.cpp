/*
 * Mixes key bytes with wrapping unsigned arithmetic to choose buckets, and orders keys by plain
 * byte comparison.
 */
#include "vexa/script/hash_list.h"

namespace vx {

int32_t HashString(std::string_view key) {
  uint32_t hash = 0;
  for (unsigned char byte : key) hash = (hash << 26) + (hash >> 6) + (hash ^ byte);
  return static_cast<int32_t>(hash & 0x7FFFFFFFu);
}

int CompareKeys(std::string_view a, std::string_view b) { return a.compare(b); }

}  // namespace vx
