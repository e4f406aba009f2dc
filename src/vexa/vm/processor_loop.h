#pragma once

// The run loop of TVxProcessor. Only processor.cpp (the checked loop every program uses) and the
// benchmark (the unchecked floor) instantiate it.
//
// Hot state lives in locals: the image base, IP, FP and the stack top as a pointer. The locals are
// handed back to the processor and the stack before every callback, since native code may look
// at both or start a nested run, and read again afterwards, since the stack buffer may have moved.
//
// The quit flag and the halt are set only by native code on this thread, and native code runs
// inside a run only within a callback. Polling them when a run starts and after every callback
// therefore sees them exactly when a poll before every instruction would.
//
// The loop is laid out by hand: the formatter reads its labelled blocks as bit fields.
// clang-format off
//
// `call` enters the callee in the same loop instead of a nested C++ call, so deep recursion in
// bytecode is bounded by the value stack, not by the native stack. `nested` counts the routines
// entered this way; their `return` continues this loop as the calling run's loop.

#include <cstdint>
#include <cstring>

#include "ka/internal_check.h"
#include "vexa/vm/opcodes.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/quit.h"

#define VX_ALWAYS_INLINE __attribute__((always_inline))

namespace vx {

template <BoundsChecks checks>
void TVxProcessor::RunWith(int32_t address) {
  if (QuitRequested() || halted_) return;
  if (nesting_ >= kMaxNesting) ThrowStackError(EVxStack::kOverflow);
  const MachineState entry = SaveState();
  ++nesting_;
  try {
    if (stepsLeft_ >= 0)
      Execute<checks, true>(address);
    else
      Execute<checks, false>(address);
  } catch (...) {
    --nesting_;
    RestoreState(entry);
    throw;
  }
  --nesting_;
}

template <BoundsChecks checks, bool budget>
void TVxProcessor::Execute(int32_t address) {
  constexpr bool kChecked = checks == BoundsChecks::On;

  const uint8_t* code;
  uint32_t codeSize;
  uint8_t* base;
  uint8_t* sp;
  uint8_t* limit;  // the end of the stack's capacity
  // As signed addresses, so that an empty buffer at address 0 compares right.
  intptr_t pushLimit;  // a push needs sp <= pushLimit
  intptr_t oneCell;    // a pop needs sp >= oneCell, a two-cell opcode sp >= twoCells
  intptr_t twoCells;
  uint32_t ip = static_cast<uint32_t>(ip_);
  int32_t fp = fp_;
  int32_t nested = 0;
  int64_t steps = stepsLeft_;

  // Every helper is forced inline: a helper left out of line would take the locals' addresses
  // and move them from registers to memory. Slow paths are out-of-line members taking values.
  const auto loadImage = [&]() VX_ALWAYS_INLINE {
    code = image_.data();
    codeSize = static_cast<uint32_t>(imageSize_);
  };
  const auto loadStack = [&]() VX_ALWAYS_INLINE {
    base = stack_.Data();
    sp = base + stack_.Size();
    limit = base + stack_.Capacity();
    pushLimit = reinterpret_cast<intptr_t>(limit) - 4;
    oneCell = reinterpret_cast<intptr_t>(base) + 4;
    twoCells = reinterpret_cast<intptr_t>(base) + 8;
  };
  const auto storeState = [&]() VX_ALWAYS_INLINE {
    ip_ = static_cast<int32_t>(ip);
    fp_ = fp;
    stack_.SetSize(sp - base);
    if constexpr (budget) stepsLeft_ = steps;
  };
  // A target outside the image becomes the first padding byte, whose fetch fails as an invalid
  // opcode; a jump itself never fails.
  const auto target = [&](int32_t t) VX_ALWAYS_INLINE -> uint32_t {
    if constexpr (kChecked)
      return static_cast<uint32_t>(t) < codeSize ? static_cast<uint32_t>(t) : codeSize;
    return static_cast<uint32_t>(t);
  };
  const auto used = [&]() VX_ALWAYS_INLINE { return sp - base; };
  const auto requireCells = [&](int count) VX_ALWAYS_INLINE {
    if constexpr (kChecked)
      if (reinterpret_cast<intptr_t>(sp) < (count == 1 ? oneCell : twoCells)) [[unlikely]]
        ThrowStackError(EVxStack::kUnderflow);
  };
  const auto growTo = [&](int64_t bytes) VX_ALWAYS_INLINE {
    if constexpr (kChecked)
      if (ip > codeSize) ThrowProcessorError(EVxProcessor::kBadOpcode);  // see OpLoadCon
    GrowStack(used(), bytes);
    loadStack();
  };
  const auto push = [&](int32_t value) VX_ALWAYS_INLINE {
    if (reinterpret_cast<intptr_t>(sp) > pushLimit) [[unlikely]] growTo(used() + 4);
    std::memcpy(sp, &value, 4);
    sp += 4;
  };
  const auto pop = [&]() VX_ALWAYS_INLINE -> int32_t {
    requireCells(1);
    sp -= 4;
    int32_t value;
    std::memcpy(&value, sp, 4);
    return value;
  };
  // Whether the cell at the offset lies outside the first `usedBytes` of the stack, in one test:
  // both terms are small enough never to overflow.
  const auto outside = [&](int64_t offset, int64_t usedBytes) VX_ALWAYS_INLINE {
    if constexpr (!kChecked) return false;
    return (offset | (usedBytes - 4 - offset)) < 0;
  };
  const auto cellAt = [&](int64_t offset) VX_ALWAYS_INLINE -> int32_t {
    int32_t value;
    std::memcpy(&value, base + offset, 4);
    return value;
  };
  const auto setCellAt = [&](int64_t offset, int32_t value) VX_ALWAYS_INLINE {
    std::memcpy(base + offset, &value, 4);
  };
  const auto setUsed = [&](int64_t bytes) VX_ALWAYS_INLINE {
    if (bytes < 0) [[unlikely]] ThrowStackError(EVxStack::kUnderflow);
    if (bytes > limit - base) [[unlikely]] growTo(bytes);
    sp = base + bytes;
  };
  // After a callback: take the machine back and say whether the run goes on.
  const auto resume = [&]() VX_ALWAYS_INLINE {
    loadImage();
    loadStack();
    if constexpr (kChecked) ip = ip < codeSize ? ip : codeSize;
    if constexpr (budget) steps = stepsLeft_;
    return !(QuitRequested() || halted_);
  };
  // The cells of a two-operand opcode: a at sp-8, b at sp-4; the result replaces a.
  const auto operandA = [&]() VX_ALWAYS_INLINE {
    int32_t a;
    std::memcpy(&a, sp - 8, 4);
    return a;
  };
  const auto operandB = [&]() VX_ALWAYS_INLINE {
    int32_t b;
    std::memcpy(&b, sp - 4, 4);
    return b;
  };
  const auto replaceTwo = [&](int32_t result) VX_ALWAYS_INLINE {
    sp -= 4;
    std::memcpy(sp - 4, &result, 4);
  };
  const auto replaceOne = [&](int32_t result) VX_ALWAYS_INLINE { std::memcpy(sp - 4, &result, 4); };

  loadImage();
  loadStack();
  ++runDepth_;
  push(static_cast<int32_t>(ip));
  ip = target(address);
  push(fp);
  fp = static_cast<int32_t>(used());

#define VX_LABEL(name, mnemonic, number, operandBytes, pops, pushes, effect) &&Op##name,
#define VX_BAD4 &&BadOpcode, &&BadOpcode, &&BadOpcode, &&BadOpcode
#define VX_BAD16 VX_BAD4, VX_BAD4, VX_BAD4, VX_BAD4
  static const void* const kDispatch[256] = {
      VX_OPCODES(VX_LABEL)
      VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16,
      VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16, VX_BAD16,
      VX_BAD4, &&BadOpcode, &&BadOpcode};
#undef VX_BAD16
#undef VX_BAD4
#undef VX_LABEL
  static_assert(sizeof(kDispatch) / sizeof(kDispatch[0]) == 256);
  static_assert(TVxStack::kSlack >= 8, "load and store read two cells before their test");

#define VX_NEXT()                                     \
  do {                                                \
    if (budget && --steps < 0) goto OutOfSteps;       \
    goto* kDispatch[code[ip++]];                      \
  } while (false)

  VX_NEXT();

OpStop:
  storeState();
  onStopRequest_(*this);
  if (!resume()) goto Leave;
  if (nested == 0) goto Leave;
  --nested;
  VX_NEXT();

OpJump:
  ip = target(pop());
  VX_NEXT();

OpBrFalse: {
  requireCells(2);
  const int32_t t = operandB();
  const int32_t c = operandA();
  sp -= 8;
  if (c == 0) ip = target(t);
  VX_NEXT();
}

OpBrTrue: {
  requireCells(2);
  const int32_t t = operandB();
  const int32_t c = operandA();
  sp -= 8;
  if (c != 0) ip = target(t);
  VX_NEXT();
}

OpCall: {
  const int32_t t = pop();
  ++runDepth_;
  push(static_cast<int32_t>(ip));
  ip = target(t);
  push(fp);
  fp = static_cast<int32_t>(used());
  ++nested;
  VX_NEXT();
}

// The frame reads (saved IP, saved FP, count and for returnval the result cell) share one test.
OpReturn: {
  const int64_t oldFp = fp;
  if (outside(oldFp - 8, used() - 8)) [[unlikely]] ThrowStackError(EVxStack::kBadRead);
  ip = target(cellAt(oldFp - 8));
  const int32_t n = cellAt(oldFp);
  fp = cellAt(oldFp - 4);
  setUsed(oldFp - 8 - 4 * int64_t{n});
  --runDepth_;
  if (nested == 0) goto Leave;
  --nested;
  VX_NEXT();
}

OpReturnVal: {
  const int64_t oldFp = fp;
  if (outside(oldFp - 8, used() - 12)) [[unlikely]] ThrowStackError(EVxStack::kBadRead);
  ip = target(cellAt(oldFp - 8));
  const int32_t n = cellAt(oldFp);
  const int64_t resultAt = oldFp - 8 - 4 * int64_t{n};
  if (outside(resultAt, used())) [[unlikely]] ThrowStackError(EVxStack::kBadWrite);
  setCellAt(resultAt, cellAt(oldFp + 4));
  fp = cellAt(oldFp - 4);
  setUsed(oldFp - 4 - 4 * int64_t{n});
  --runDepth_;
  if (nested == 0) goto Leave;
  --nested;
  VX_NEXT();
}

// Routines reserve a few locals each: with room for four cells, four zero cells are stored at
// once (those beyond n lie above the used part) instead of calling memset.
OpZeroFill: {
  const int32_t n = pop();
  if (n < 0) [[unlikely]] ka::InternalError();
  const int64_t bytes = 4 * int64_t{n};
  if (n <= 4 && limit - sp >= 16) [[likely]] {
    constexpr uint8_t kZeros[16] = {};
    std::memcpy(sp, kZeros, 16);
  } else {
    if (limit - sp < bytes) growTo(used() + bytes);
    std::memset(sp, 0, static_cast<size_t>(bytes));
  }
  sp += bytes;
  VX_NEXT();
}

OpDupe: {
  const int32_t a = pop();
  push(a);
  push(a);
  VX_NEXT();
}

OpSwap: {
  requireCells(2);
  const int32_t a = operandA();
  const int32_t b = operandB();
  std::memcpy(sp - 8, &b, 4);
  std::memcpy(sp - 4, &a, 4);
  VX_NEXT();
}

OpDSwap: {
  requireCells(2);
  const int32_t a = operandA();
  const int32_t b = operandB();
  std::memcpy(sp - 8, &b, 4);
  std::memcpy(sp - 4, &b, 4);
  push(a);
  VX_NEXT();
}

OpWipe:
  requireCells(1);
  sp -= 4;
  VX_NEXT();

// Arithmetic runs on unsigned values so that overflow wraps instead of being undefined.
#define VX_BINARY(label, expression)                                              \
  label : {                                                                       \
    requireCells(2);                                                              \
    const uint32_t a = static_cast<uint32_t>(operandA());                         \
    const uint32_t b = static_cast<uint32_t>(operandB());                         \
    replaceTwo(static_cast<int32_t>(expression));                                 \
    VX_NEXT();                                                                    \
  }
#define VX_COMPARE(label, op)                                                     \
  label : {                                                                       \
    requireCells(2);                                                              \
    replaceTwo(operandA() op operandB() ? 1 : 0);                                 \
    VX_NEXT();                                                                    \
  }

  VX_BINARY(OpAdd, a + b)
  VX_BINARY(OpSub, a - b)
  VX_BINARY(OpMul, a * b)
  VX_BINARY(OpShl, a << (b & 31))
  VX_BINARY(OpShr, a >> (b & 31))
  VX_BINARY(OpAnd, a & b)
  VX_BINARY(OpOr, a | b)
  VX_BINARY(OpXor, a ^ b)
  VX_COMPARE(OpLt, <)
  VX_COMPARE(OpLe, <=)
  VX_COMPARE(OpEq, ==)
  VX_COMPARE(OpNe, !=)
  VX_COMPARE(OpGe, >=)
  VX_COMPARE(OpGt, >)
#undef VX_COMPARE
#undef VX_BINARY

// The one quotient that overflows, -2147483648 / -1, wraps to -2147483648 with remainder 0.
OpDiv: {
  requireCells(2);
  const int32_t a = operandA();
  const int32_t b = operandB();
  if (b == 0) [[unlikely]] ThrowProcessorError(EVxProcessor::kDivisionByZero);
  replaceTwo(b == -1 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a / b);
  VX_NEXT();
}

OpMod: {
  requireCells(2);
  const int32_t a = operandA();
  const int32_t b = operandB();
  if (b == 0) [[unlikely]] ThrowProcessorError(EVxProcessor::kDivisionByZero);
  replaceTwo(b == -1 ? 0 : a % b);
  VX_NEXT();
}

OpNegate:
  requireCells(1);
  replaceOne(static_cast<int32_t>(0u - static_cast<uint32_t>(operandB())));
  VX_NEXT();

OpNot:
  requireCells(1);
  replaceOne(~operandB());
  VX_NEXT();

// An operand cut off by the end of the image is read from the padding; IP then lies beyond the
// image, so the next fetch fails as an invalid opcode, and so does a push that would have to grow
// the stack first. Only the budget, which may end the run before that fetch, needs the check here.
OpLoadCon: {
  if constexpr (kChecked && budget)
    if (codeSize - ip < 4) [[unlikely]] ThrowProcessorError(EVxProcessor::kBadOpcode);
  int32_t v;
  std::memcpy(&v, code + ip, 4);
  ip += 4;
  push(v);
  VX_NEXT();
}

OpZero:
  push(0);
  VX_NEXT();

OpOne:
  push(1);
  VX_NEXT();

OpMinusOne:
  push(-1);
  VX_NEXT();

// The offset's own cell is popped before the read, so the read may not reach it. Its operands are
// read before the stack is known to hold them (the stack's slack makes that safe): a stack too
// short for them leaves no place for the cell either, so one test covers both, and the slow path
// tells the two errors apart.
OpLoad: {
  const int64_t offset = int64_t{fp} + operandB();
  if (outside(offset, used() - 4)) [[unlikely]]
    ThrowStackError(used() < 4 ? EVxStack::kUnderflow : EVxStack::kBadRead);
  replaceOne(cellAt(offset));
  VX_NEXT();
}

OpStore: {
  const int32_t v = operandB();
  const int64_t offset = int64_t{fp} + operandA();
  if (outside(offset, used() - 8)) [[unlikely]]
    ThrowStackError(used() < 8 ? EVxStack::kUnderflow : EVxStack::kBadWrite);
  sp -= 8;
  setCellAt(offset, v);
  VX_NEXT();
}

OpGLoad: {
  requireCells(1);
  const int32_t g = operandB();
  if constexpr (kChecked)
    if (g < 0 || int64_t{g} > int64_t{codeSize} - 4) [[unlikely]]
      ThrowProcessorError(EVxProcessor::kBadGlobalRead);
  int32_t v;
  std::memcpy(&v, code + g, 4);
  replaceOne(v);
  VX_NEXT();
}

OpGStore: {
  requireCells(2);
  const int32_t v = operandB();
  const int32_t g = operandA();
  sp -= 8;
  if constexpr (kChecked)
    if (g < 0 || int64_t{g} > int64_t{codeSize} - 4) [[unlikely]]
      ThrowProcessorError(EVxProcessor::kBadGlobalWrite);
  std::memcpy(image_.data() + g, &v, 4);
  VX_NEXT();
}

OpCreateObj: {
  const int32_t k = pop();
  storeState();
  const int32_t handle = onCreateObject_(*this, k);
  const bool goesOn = resume();
  push(handle);
  if (!goesOn) goto Leave;
  VX_NEXT();
}

OpMethod: {
  requireCells(2);
  const int32_t h = operandB();
  const int32_t m = operandA();
  sp -= 8;
  storeState();
  onSendMessage_(*this, h, m);
  if (!resume()) goto Leave;
  VX_NEXT();
}

OpMethod2: {
  requireCells(2);
  const int32_t h = operandB();
  const int32_t m = operandA();
  sp -= 8;
  storeState();
  onSendMessage_(*this, h, m);
  const bool goesOn = resume();
  push(h);
  if (!goesOn) goto Leave;
  VX_NEXT();
}

OpLoadC: {
  if constexpr (kChecked && budget)
    if (ip >= codeSize) [[unlikely]] ThrowProcessorError(EVxProcessor::kBadOpcode);
  const int8_t v = static_cast<int8_t>(code[ip++]);
  push(v);
  VX_NEXT();
}

BadOpcode:
  ThrowProcessorError(EVxProcessor::kBadOpcode);

OutOfSteps:
  if constexpr (budget) {
    steps = 0;
    stepLimitReached_ = true;
    halted_ = true;
  }

Leave:
  storeState();
#undef VX_NEXT
}

#undef VX_ALWAYS_INLINE

}  // namespace vx
