#pragma once

// The value stack of the stack machine: a growable array of 32-bit cells addressed by byte
// offset from the bottom. Bytecode can move the frame pointer to any byte, so cells are read and
// written unaligned.

#include <cstdint>
#include <cstring>
#include <vector>

#include "ka/code_exception.h"

namespace vx {

class EVxStack : public ka::EKaCodeException {
 public:
  using ka::EKaCodeException::EKaCodeException;

  static constexpr int32_t kOverflow = 0;   // would grow beyond its maximum
  static constexpr int32_t kUnderflow = 1;  // a pop with fewer than 4 bytes in use, a negative size
  static constexpr int32_t kBadRead = 2;    // ReadCell outside the used part
  static constexpr int32_t kBadWrite = 3;   // WriteCell outside the used part
};

class TVxStack {
 public:
  // Sizes in bytes. Requires initialCapacity >= 0, maximum >= initialCapacity and growthStep >= 0
  // (the internal-error halt otherwise).
  TVxStack(int32_t initialCapacity, int32_t maximum, int32_t growthStep);
  TVxStack(const TVxStack&) = delete;
  TVxStack& operator=(const TVxStack&) = delete;

  void Push(int32_t value) {
    if (capacity_ - size_ < 4) Reserve(int64_t{size_} + 4);
    std::memcpy(Data() + size_, &value, 4);
    size_ += 4;
  }

  int32_t Pop() {
    if (size_ < 4) throw EVxStack(EVxStack::kUnderflow);
    size_ -= 4;
    int32_t value;
    std::memcpy(&value, Data() + size_, 4);
    return value;
  }

  // Any cell lying wholly inside the used part.
  int32_t ReadCell(int64_t offset) const;
  void WriteCell(int64_t offset, int32_t value);

  // Cuts the used part back or extends it (the bytes that come into use keep what they held).
  void SetSize(int64_t bytes);

  // Pushes count cells of 0; a negative count is the internal-error halt.
  void PushZeros(int32_t count);

  int32_t Size() const { return size_; }
  int32_t Capacity() const { return capacity_; }
  int32_t Maximum() const { return maximum_; }
  int32_t GrowthStep() const { return growthStep_; }

  // Makes room for a used part of `bytes` bytes: grows by the need plus the growth step, never
  // beyond the maximum (EVxStack 0 when the need itself exceeds it). The buffer may move.
  void Reserve(int64_t bytes);

  // Direct access for the processor's run loop, which keeps the top in a register and hands it
  // back with SetSize before anything else may look at the stack. kSlack readable bytes lie below
  // Data(), so that the loop may read the top two cells of a stack that holds fewer and decide
  // on the error afterwards.
  static constexpr int kSlack = 8;
  uint8_t* Data() { return buffer_.data() + kSlack; }
  const uint8_t* Data() const { return buffer_.data() + kSlack; }

 private:
  std::vector<uint8_t> buffer_;  // kSlack bytes, then the capacity
  int32_t capacity_;
  int32_t maximum_;
  int32_t growthStep_;
  int32_t size_ = 0;
};

}  // namespace vx
