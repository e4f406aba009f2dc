/*
 * Grows the cell buffer and checks each access that comes through these methods. New sizes are
 * worked out in 64 bits and tested before size_ changes, so a failed call leaves the used part as
 * it was.
 */
#include "vexa/vm/stack.h"

#include <algorithm>

#include "ka/internal_check.h"

namespace vx {

TVxStack::TVxStack(int32_t initialCapacity, int32_t maximum, int32_t growthStep)
    : capacity_(initialCapacity), maximum_(maximum), growthStep_(growthStep) {
  ka::InternalCheck(initialCapacity >= 0 && maximum >= initialCapacity && growthStep >= 0);
  buffer_.resize(static_cast<size_t>(kSlack + capacity_));
}

void TVxStack::Reserve(int64_t bytes) {
  if (bytes <= capacity_) return;
  if (bytes > maximum_) throw EVxStack(EVxStack::kOverflow);
  // With growth step 50 and maximum 180, a need of 104 gives 154 and a need of 160 gives 180.
  capacity_ = static_cast<int32_t>(std::min<int64_t>(bytes + growthStep_, maximum_));
  buffer_.resize(static_cast<size_t>(kSlack + capacity_));
}

int32_t TVxStack::ReadCell(int64_t offset) const {
  if (offset < 0 || offset > int64_t{size_} - 4) throw EVxStack(EVxStack::kBadRead);
  int32_t value;
  std::memcpy(&value, Data() + offset, 4);
  return value;
}

void TVxStack::WriteCell(int64_t offset, int32_t value) {
  if (offset < 0 || offset > int64_t{size_} - 4) throw EVxStack(EVxStack::kBadWrite);
  std::memcpy(Data() + offset, &value, 4);
}

void TVxStack::SetSize(int64_t bytes) {
  if (bytes < 0) throw EVxStack(EVxStack::kUnderflow);
  Reserve(bytes);
  size_ = static_cast<int32_t>(bytes);
}

void TVxStack::PushZeros(int32_t count) {
  ka::InternalCheck(count >= 0);
  const int64_t newSize = int64_t{size_} + int64_t{count} * 4;
  Reserve(newSize);
  // Cleared explicitly, because bytes above size_ may still hold popped values.
  std::memset(Data() + size_, 0, static_cast<size_t>(newSize - size_));
  size_ = static_cast<int32_t>(newSize);
}

}  // namespace vx
