#pragma once

// A string-keyed dictionary of values over a hash list of 1001 buckets with the default hash
// and the ordinal, case-sensitive comparison. The dictionary owns its values: a removed entry's
// value is freed, and so is every value when the dictionary goes.

#include <cstdint>
#include <string_view>
#include <utility>

#include "vexa/script/hash_list.h"

namespace vx {

template <class Value>
class TVxDict {
 public:
  static constexpr int32_t kBucketCount = 1001;

  TVxDict() : list_(kBucketCount) {}

  // False when the key is present: nothing changes, and value is left with the caller.
  bool Add(std::string_view key, Value&& value) {
    if (list_.Find(key)) return false;
    list_.Add(key, std::move(value));
    return true;
  }

  // False when the key is absent.
  bool Remove(std::string_view key) {
    if (!list_.Find(key)) return false;
    list_.Remove(key);
    return true;
  }

  Value* Find(std::string_view key) { return list_.Find(key); }
  const Value* Find(std::string_view key) const { return list_.Find(key); }

  int32_t Count() const { return list_.Count(); }

 private:
  THashList<Value> list_;
};

}  // namespace vx
