#include "vexa/vm/processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ka/base/memory_stream.h"
#include "ka/internal_check.h"
#include "support/image_builder.h"
#include "vexa/vm/quit.h"

namespace vx {
namespace {

using test::ImageBuilder;
using Build = std::function<void(ImageBuilder&)>;

// The cells a run pushes for its own frame (the caller's IP and FP) before the routine starts.
constexpr int32_t kFrameBytes = 8;

// The kind names the exception class that must arrive. A code is compared together with it,
// because EVxStack and EVxProcessor each have their own set of codes.
struct Failure {
  enum Kind { Stack, Processor } kind;
  int32_t code;
};

// With `failure` set, `expected` is ignored and the run must throw; without it the run must end
// normally and leave exactly `expected`, listed from the bottom cell to the top one.
struct OpCase {
  std::string name;
  Build program;                  // runs from address 0 and ends with `stop`
  std::vector<int32_t> expected;  // the cells above the frame when it stopped
  std::optional<Failure> failure;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of a dump of the struct's bytes.
void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

// Inputs are pushed in list order, so the last one is on top when the first opcode runs: {10, 3}
// with Sub computes 10 - 3 = 7. The lambda captures copies because it is called long after the
// parameters are gone.
Build Ops(std::vector<int32_t> inputs, std::vector<Opcode> opcodes) {
  return [=](ImageBuilder& b) {
    for (int32_t v : inputs) b.LoadCon(v);
    for (Opcode op : opcodes) b.Op(op);
    b.Op(Opcode::Stop);
  };
}

OpCase Gives(std::string name, std::vector<int32_t> inputs, std::vector<Opcode> opcodes,
             std::vector<int32_t> expected) {
  return {std::move(name), Ops(std::move(inputs), std::move(opcodes)), std::move(expected),
          std::nullopt};
}

OpCase Fails(std::string name, Build program, Failure failure) {
  return {std::move(name), std::move(program), {}, failure};
}

OpCase FailsOps(std::string name, std::vector<int32_t> inputs, std::vector<Opcode> opcodes,
                Failure failure) {
  return Fails(std::move(name), Ops(std::move(inputs), std::move(opcodes)), failure);
}

constexpr Failure kStackCode(int32_t code) { return {Failure::Stack, code}; }
constexpr Failure kProcessorCode(int32_t code) { return {Failure::Processor, code}; }

// A branch that pushes 1 when it jumps and 2 when it falls through.
Build Branch(int32_t condition, Opcode branch) {
  // The condition goes on first and the target address on top of it. Both paths end in their own
  // `stop`, so exactly one cell, 1 or 2, tells which way the branch went.
  return [=](ImageBuilder& b) {
    const auto taken = b.NewLabel();
    b.LoadCon(condition).Address(taken).Op(branch);
    b.Push(2).Op(Opcode::Stop);
    b.Bind(taken).Push(1).Op(Opcode::Stop);
  };
}

// gload or gstore at the address of the image's last four bytes plus `past`; gstore writes 77
// and reads the cell back.
Build AtImageEnd(Opcode access, int32_t past) {
  // With `past` 0 the access covers exactly the final four bytes. With 1 it would need one byte
  // behind the image, so it has to fail. The gstore variant pushes the unshifted address again
  // after the write, since the store has consumed the first one, and the common gload then reads
  // back 77.
  return [=](ImageBuilder& b) {
    const auto last = b.NewLabel();
    b.Address(last).Push(past).Op(Opcode::Add);
    if (access == Opcode::GStore) b.Push(77).Op(Opcode::GStore).Address(last);
    b.Op(Opcode::GLoad).Op(Opcode::Stop);
    b.Bind(last).Global(0x0A0B0C0D);
  };
}

// No `stop` is appended, unlike in Ops(), so an image can end right behind an opcode or in the
// middle of its operand.
Build RawBytes(std::vector<uint8_t> bytes) {
  return [=](ImageBuilder& b) {
    for (uint8_t byte : bytes) b.Byte(byte);
  };
}

// Offsets for load and store count from FP, which is 8 here because the run's own two cells lie at
// bytes 0 to 7. Offset 0 is thus the first cell the program pushed, and -12 gives address -4,
// below the stack. Load pops its offset before it reads: with {0} as the sole input, the size is
// back to 8 when address 8 is read, which is past the top. Two Wipes remove the frame cells, so a
// third pop underflows.
std::vector<OpCase> OpCases() {
  using enum Opcode;
  // Shift counts use their low five bits: 33 acts as 1, so 5 becomes 10; 32 acts as 0; -31 also
  // acts as 1, so 256 becomes 128. Arithmetic keeps the low 32 bits: 0x10000 * 0x10001 is
  // 0x100010000, which leaves 0x10000. INT_MIN with -1 has cases of its own because that quotient
  // does not fit into int32_t and the plain C++ division would be undefined.
  std::vector<OpCase> cases = {
      Gives("AddWraps", {INT_MAX, 1}, {Add}, {INT_MIN}),
      Gives("SubWraps", {INT_MIN, 1}, {Sub}, {INT_MAX}),
      Gives("SubOrder", {10, 3}, {Sub}, {7}),
      Gives("MulLow32Bits", {0x10000, 0x10001}, {Mul}, {0x10000}),
      Gives("MulSigned", {-3, 7}, {Mul}, {-21}),
      Gives("DivTruncatesTowardZero", {-7, 2}, {Div}, {-3}),
      Gives("DivPositive", {7, 2}, {Div}, {3}),
      Gives("DivMinByMinusOneWraps", {INT_MIN, -1}, {Div}, {INT_MIN}),
      FailsOps("DivByZero", {5, 0}, {Div}, kProcessorCode(EVxProcessor::kDivisionByZero)),
      Gives("ModSignOfDividend", {-7, 2}, {Mod}, {-1}),
      Gives("ModNegativeDivisor", {7, -2}, {Mod}, {1}),
      Gives("ModMinByMinusOne", {INT_MIN, -1}, {Mod}, {0}),
      FailsOps("ModByZero", {5, 0}, {Mod}, kProcessorCode(EVxProcessor::kDivisionByZero)),
      Gives("ShlByOne", {3, 1}, {Shl}, {6}),
      Gives("ShlBy31", {1, 31}, {Shl}, {INT_MIN}),
      Gives("ShlBy32Unchanged", {5, 32}, {Shl}, {5}),
      Gives("ShlBy33AsByOne", {5, 33}, {Shl}, {10}),
      Gives("ShrIsLogical", {-1, 1}, {Shr}, {INT_MAX}),
      Gives("ShrBy31", {INT_MIN, 31}, {Shr}, {1}),
      Gives("ShrBy32Unchanged", {-8, 32}, {Shr}, {-8}),
      Gives("ShrBy33AsByOne", {-8, 33}, {Shr}, {0x7FFFFFFC}),
      Gives("ShrByNegativeUsesLowBits", {256, -31}, {Shr}, {128}),
      Gives("NegateMinWraps", {INT_MIN}, {Negate}, {INT_MIN}),
      Gives("Negate", {5}, {Negate}, {-5}),
      Gives("And", {0b1100, 0b1010}, {And}, {0b1000}),
      Gives("Or", {0b1100, 0b1010}, {Or}, {0b1110}),
      Gives("Xor", {0b1100, 0b1010}, {Xor}, {0b0110}),
      Gives("NotIsComplement", {0}, {Not}, {-1}),
      Gives("NotOfOne", {1}, {Not}, {-2}),
      Gives("LtIsSigned", {-1, 0}, {Lt}, {1}),
      Gives("LtFalse", {0, -1}, {Lt}, {0}),
      Gives("LtEqual", {3, 3}, {Lt}, {0}),
      Gives("LeEqual", {3, 3}, {Le}, {1}),
      Gives("LeGreater", {4, 3}, {Le}, {0}),
      Gives("EqTrue", {-9, -9}, {Eq}, {1}),
      Gives("EqFalse", {-9, 9}, {Eq}, {0}),
      Gives("NeTrue", {1, 2}, {Ne}, {1}),
      Gives("NeFalse", {2, 2}, {Ne}, {0}),
      Gives("GeEqual", {INT_MIN, INT_MIN}, {Ge}, {1}),
      Gives("GeLess", {INT_MIN, INT_MAX}, {Ge}, {0}),
      Gives("GtSigned", {0, -1}, {Gt}, {1}),
      Gives("GtEqual", {7, 7}, {Gt}, {0}),
      Gives("Dupe", {4}, {Dupe}, {4, 4}),
      Gives("Swap", {1, 2}, {Swap}, {2, 1}),
      Gives("DSwap", {1, 2}, {DSwap}, {2, 2, 1}),
      Gives("Wipe", {1, 2}, {Wipe}, {1}),
      Gives("ZeroOneMinusOne", {}, {Zero, One, MinusOne}, {0, 1, -1}),
      Gives("ZeroFillThree", {9, 3}, {ZeroFill}, {9, 0, 0, 0}),
      Gives("ZeroFillNone", {9, 0}, {ZeroFill}, {9}),
      {"LoadConOperand",
       [](ImageBuilder& b) { b.LoadCon(-123456789).Op(Opcode::Stop); },
       {-123456789},
       {}},
      {"LoadCSignExtends", RawBytes({41, 0xFF, 41, 0x7F, 41, 0x80, 0}), {-1, 127, -128}, {}},
      {"BrFalseJumpsOnZero", Branch(0, BrFalse), {1}, {}},
      {"BrFalseFallsThroughOnMinusOne", Branch(-1, BrFalse), {2}, {}},
      {"BrTrueJumpsOnMinusOne", Branch(-1, BrTrue), {1}, {}},
      {"BrTrueFallsThroughOnZero", Branch(0, BrTrue), {2}, {}},
      {"JumpSkips",
       [](ImageBuilder& b) {
         // The jump passes over the push of 5, so a single cell with 6 is left; a jump not taken
         // would leave both.
         const auto to = b.NewLabel();
         b.Jump(to).Push(5).Bind(to).Push(6).Op(Opcode::Stop);
       },
       {6},
       {}},
      // Frame cells: FP-8 is the caller's IP (0 from native code), FP-4 its FP (0).
      Gives("LoadReadsFrameCells", {-8, -4}, {Load, Swap, Load}, {0, 0}),
      Gives("LoadAboveFrameBase", {11, 0}, {Load}, {11, 11}),
      Gives("StoreWritesFrameCell", {5, 0, 9}, {Store}, {9}),
      FailsOps("LoadOfItsOwnOffsetCell", {0}, {Load}, kStackCode(EVxStack::kBadRead)),
      FailsOps("LoadBelowTheStack", {-12}, {Load}, kStackCode(EVxStack::kBadRead)),
      FailsOps("LoadAboveTheTop", {1, 4}, {Load}, kStackCode(EVxStack::kBadRead)),
      FailsOps("LoadUnalignedPastTop", {1, 1}, {Load}, kStackCode(EVxStack::kBadRead)),
      FailsOps("StoreAboveTheTop", {0, 7}, {Store}, kStackCode(EVxStack::kBadWrite)),
      FailsOps("StoreBelowTheStack", {-12, 7}, {Store}, kStackCode(EVxStack::kBadWrite)),
      FailsOps("StoreWithOffsetOverflow", {INT_MAX, 7}, {Store}, kStackCode(EVxStack::kBadWrite)),
      FailsOps("PopBelowTheStack", {}, {Wipe, Wipe, Wipe}, kStackCode(EVxStack::kUnderflow)),
      FailsOps("LoadOnAnEmptyStack", {}, {Wipe, Wipe, Load}, kStackCode(EVxStack::kUnderflow)),
      FailsOps("StoreWithOneCell", {}, {Wipe, Store}, kStackCode(EVxStack::kUnderflow)),
      FailsOps("LoadWithOnlyItsOffset", {}, {Wipe, Wipe, Zero, Load}, kStackCode(EVxStack::kBadRead)),
      FailsOps("AddWithOneCell", {}, {Wipe, Wipe, One, Add}, kStackCode(EVxStack::kUnderflow)),
      // 2 frame cells + 262,142 zero cells fill the stack; one more cell overflows it.
      Gives("ZeroFillToTheMaximum", {262142}, {ZeroFill, Wipe}, std::vector<int32_t>(262141, 0)),
      FailsOps("ZeroFillBeyondTheMaximum", {262143}, {ZeroFill}, kStackCode(EVxStack::kOverflow)),
      FailsOps("PushBeyondTheMaximum", {262142}, {ZeroFill, One}, kStackCode(EVxStack::kOverflow)),
      FailsOps("ZeroFillHuge", {INT_MAX}, {ZeroFill}, kStackCode(EVxStack::kOverflow)),
      {"GLoadLastCell", AtImageEnd(GLoad, 0), {0x0A0B0C0D}, {}},
      Fails("GLoadPastTheEnd", AtImageEnd(GLoad, 1), kProcessorCode(EVxProcessor::kBadGlobalRead)),
      FailsOps("GLoadNegative", {-1}, {GLoad}, kProcessorCode(EVxProcessor::kBadGlobalRead)),
      FailsOps("GLoadFarAway", {INT_MAX}, {GLoad}, kProcessorCode(EVxProcessor::kBadGlobalRead)),
      {"GStoreLastCell", AtImageEnd(GStore, 0), {77}, {}},
      Fails("GStorePastTheEnd", AtImageEnd(GStore, 1),
            kProcessorCode(EVxProcessor::kBadGlobalWrite)),
      FailsOps("GStoreNegative", {-1, 5}, {GStore}, kProcessorCode(EVxProcessor::kBadGlobalWrite)),
      Fails("OpcodeAfterTheLastByte", RawBytes({32}), kProcessorCode(EVxProcessor::kBadOpcode)),
      Fails("TruncatedLoadCon", RawBytes({30, 1, 2, 3}), kProcessorCode(EVxProcessor::kBadOpcode)),
      Fails("TruncatedLoadC", RawBytes({41}), kProcessorCode(EVxProcessor::kBadOpcode)),
      Fails(
          "TruncatedLoadConOnAFullStack",
          [](ImageBuilder& b) { b.LoadCon(262142).Op(Opcode::ZeroFill).Byte(30).Byte(0); },
          kProcessorCode(EVxProcessor::kBadOpcode)),
      FailsOps("JumpPastTheEnd", {100000}, {Jump}, kProcessorCode(EVxProcessor::kBadOpcode)),
      FailsOps("JumpNegative", {-1}, {Jump}, kProcessorCode(EVxProcessor::kBadOpcode)),
      FailsOps("CallOutside", {INT_MIN}, {Call}, kProcessorCode(EVxProcessor::kBadOpcode)),
  };
  // Each image is one byte long. The decimal value in the name keeps the names distinct, as
  // GoogleTest requires, and the cast is needed because an int variable may not narrow to uint8_t
  // inside braces.
  for (int byte : {42, 43, 100, 128, 200, 254, 255})
    cases.push_back(Fails("InvalidOpcode" + std::to_string(byte),
                          RawBytes({static_cast<uint8_t>(byte)}),
                          kProcessorCode(EVxProcessor::kBadOpcode)));
  return cases;
}

// Every case runs on both loops: the one without and the one with an instruction budget.
class OpcodeSemantics : public testing::TestWithParam<std::tuple<OpCase, bool>> {};

// A new stack and processor per case keep one program's leftovers, such as a full stack, from
// reaching the next.
TEST_P(OpcodeSemantics, LeavesTheExpectedCellsOrFails) {
  const auto& [c, withBudget] = GetParam();
  ImageBuilder builder;
  c.program(builder);
  // Capacity at the start, maximum and growth step, in bytes. The maximum is 262,144 cells, and
  // the ZeroFill limits in the table depend on it.
  TVxStack stack(32768, 1048576, 32768);
  TVxProcessor processor(stack);
  builder.LoadInto(processor);
  // No program in the table loops, and each executes far fewer than 1000 opcodes, so the budget
  // selects the other loop without ever cutting a case short.
  if (withBudget) processor.SetStepLimit(1000);

  if (c.failure) {
    try {
      processor.Run(0);
      // FAIL() also returns from the test, so a run that wrongly succeeds does not go on to the
      // state check below.
      FAIL() << "no error";
    } catch (const EVxStack& e) {
      EXPECT_EQ(c.failure->kind, Failure::Stack);
      EXPECT_EQ(e.Code(), c.failure->code);
    } catch (const EVxProcessor& e) {
      EXPECT_EQ(c.failure->kind, Failure::Processor);
      EXPECT_EQ(e.Code(), c.failure->code);
    }
    // A failed run must take back its frame cells and operands. The state equals a new one even in
    // cases whose program had already wiped the frame cells before the error.
    EXPECT_EQ(processor.SaveState(), MachineState{});
    return;
  }
  processor.Run(0);
  std::vector<int32_t> cells;
  // `stop` leaves the frame in place, so the program's own cells begin behind the two frame cells.
  // Size() counts bytes, hence the step of 4.
  for (int32_t offset = kFrameBytes; offset < stack.Size(); offset += 4)
    cells.push_back(stack.ReadCell(offset));
  EXPECT_EQ(cells, c.expected);
}

// Combine pairs every case with false and true. The suffix on the name keeps the two tests apart.
INSTANTIATE_TEST_SUITE_P(EdgeCases, OpcodeSemantics,
                         testing::Combine(testing::ValuesIn(OpCases()), testing::Bool()),
                         [](const auto& info) {
                           return std::get<0>(info.param).name +
                                  (std::get<1>(info.param) ? "_WithBudget" : "");
                         });

// A processor on a director-sized stack with a program and recording callbacks.
class ProcessorTest : public testing::Test {
 protected:
  // The message is recorded before onMessage_ is called, so messages_ holds it even if the handler
  // throws or starts a nested run that sends more.
  ProcessorTest() : stack_(32768, 1048576, 32768), processor_(stack_) {
    processor_.SetOnSendMessage([this](TVxProcessor&, int32_t handle, int32_t message) {
      messages_.push_back({handle, message});
      if (onMessage_) onMessage_(handle, message);
    });
  }
  // The quit request is not part of the processor: it is set by a free function and would outlive
  // the test. Left set, it would make Run do nothing in tests that follow in the same process.
  ~ProcessorTest() override { ClearQuitRequestForTesting(); }

  void Load(const ImageBuilder& builder) { builder.LoadInto(processor_); }

  // Must stay declared before processor_: members are constructed in declaration order and
  // destroyed in reverse, and the processor is built on this stack.
  TVxStack stack_;
  TVxProcessor processor_;
  std::vector<std::pair<int32_t, int32_t>> messages_;
  // Optional per-test handler; when empty, messages are just recorded. The tests' lambdas capture
  // their locals by reference, so it may be called only while the test body is running.
  std::function<void(int32_t handle, int32_t message)> onMessage_;
};

// Byte layout at the callback: 1111 at 0, the arguments at 4 and 8, the saved IP at 12, the saved
// FP at 16, then FP = 20 with the argument count, and the three locals at 24, 28 and 32.
TEST_F(ProcessorTest, FrameHoldsArgumentsSavedPairCountAndLocals) {
  ImageBuilder b;
  b.Enter(2, 3);
  b.Push(0).Push(1).Op(Opcode::Method);  // lets the test look at the frame
  b.Op(Opcode::Return);
  Load(b);

  std::vector<int32_t> frame;
  int32_t fp = -1;
  // Method has already popped the handle and the message when the handler runs, so the last local
  // is the top cell and the size is FP + 16 = 36. The loop reads eight cells, from the first
  // argument at FP - 16 to that local.
  onMessage_ = [&](int32_t, int32_t) {
    fp = processor_.FP();
    for (int32_t offset = -16; offset <= 12; offset += 4)
      frame.push_back(stack_.ReadCell(fp + offset));
    EXPECT_EQ(stack_.Size(), fp + 16);
  };
  stack_.Push(1111);  // below the call: untouched
  stack_.Push(10);
  stack_.Push(20);
  processor_.Run(0);

  EXPECT_EQ(fp, 4 + 8 + 8);
  //                           args      IP FP count locals
  EXPECT_EQ(frame, (std::vector<int32_t>{10, 20, 0, 0, 2, 0, 0, 0}));
  EXPECT_EQ(stack_.Size(), 4);
  EXPECT_EQ(stack_.ReadCell(0), 1111);
  // The last member is the stack size in bytes; the 4 is the cell with 1111, which Return must
  // leave while it removes both arguments.
  EXPECT_EQ(processor_.SaveState(), (MachineState{0, 0, 0, 4}));
}

struct ReturnCase {
  int32_t arguments;
  bool withValue;
};

class NativeCall : public ProcessorTest, public testing::WithParamInterface<ReturnCase> {};

// The routine adds its arguments, weighted by position, to 100 in its result cell.
TEST_P(NativeCall, ReturnRemovesTheArgumentsAndReturnValReplacesThemByTheResult) {
  // The weights make the argument order visible. Argument i has the value 7 * i and is multiplied
  // by i, so three arguments give 100 + 7 + 28 + 63 = 198; read in reverse order they would give
  // 100 + 21 + 28 + 21 = 170.
  const auto [n, withValue] = GetParam();
  ImageBuilder b;
  b.Enter(n, 1);
  b.Push(100);
  // LoadArgument needs the count n as well as the index, because the arguments lie below the frame
  // and the distance of the first one from FP grows with n.
  for (int32_t i = 1; i <= n; ++i) b.LoadArgument(i, n).Push(i).Op(Opcode::Mul).Op(Opcode::Add);
  b.StoreLocal(1);
  b.Op(withValue ? Opcode::ReturnVal : Opcode::Return);
  Load(b);

  // A marker below the arguments. If the return removed one cell too many or too few, the final
  // pop would not find -5.
  stack_.Push(-5);
  const int32_t before = stack_.Size();
  int32_t expected = 100;
  for (int32_t i = 1; i <= n; ++i) {
    stack_.Push(7 * i);
    expected += 7 * i * i;
  }
  processor_.Run(0);

  if (withValue) {
    // The result takes the place of the arguments, so the stack is one cell higher than before
    // they were pushed, whatever n is. With n = 0 it is a net gain of one cell.
    ASSERT_EQ(stack_.Size(), before + 4);
    EXPECT_EQ(stack_.Pop(), expected);
  }
  EXPECT_EQ(stack_.Size(), before);
  EXPECT_EQ(stack_.Pop(), -5);
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

INSTANTIATE_TEST_SUITE_P(ZeroToThreeArguments, NativeCall,
                         testing::Values(ReturnCase{0, false}, ReturnCase{0, true},
                                         ReturnCase{1, false}, ReturnCase{1, true},
                                         ReturnCase{2, false}, ReturnCase{2, true},
                                         ReturnCase{3, false}, ReturnCase{3, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.arguments) + "Arguments" +
                                  (info.param.withValue ? "ReturnVal" : "Return");
                         });

// fib(n) as a recursive routine with `call`: 1 argument, 1 local.
ImageBuilder::Label EmitFib(ImageBuilder& b) {
  const auto fib = b.Here();
  const auto recurse = b.NewLabel();
  b.Enter(1, 1);
  // Lt leaves 1 for n < 2, so the branch falls through and n itself is returned. For n >= 2 it
  // leaves 0 and the branch jumps to the recursive part.
  b.LoadArgument(1, 1).Push(2).Op(Opcode::Lt).BrFalse(recurse);
  b.LoadArgument(1, 1).StoreLocal(1).Op(Opcode::ReturnVal);
  b.Bind(recurse);
  // The first call replaces its argument n - 1 by fib(n - 1). That cell stays on the operand stack
  // during the second call, until Add takes both results.
  b.LoadArgument(1, 1).Push(1).Op(Opcode::Sub).Call(fib);
  b.LoadArgument(1, 1).Push(2).Op(Opcode::Sub).Call(fib);
  b.Op(Opcode::Add).StoreLocal(1).Op(Opcode::ReturnVal);
  return fib;
}

// EmitFib is the first thing in the image, so the routine starts at address 0 and the returned
// label is not needed here. Once the result is popped, the state must equal a new one: no frame of
// the many nested calls may be left.
TEST_F(ProcessorTest, CallNestsRunsAndCountsTheRunDepth) {
  ImageBuilder b;
  const auto fib = EmitFib(b);
  (void)fib;
  Load(b);
  stack_.Push(20);
  processor_.Run(0);
  EXPECT_EQ(stack_.Pop(), 6765);
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

TEST_F(ProcessorTest, DeepRecursionIsBoundedByTheValueStackNotTheNativeStack) {
  ImageBuilder b;
  const auto self = b.Here();
  // At 8 bytes a level, 131,072 saved pairs, the one from Run included, fill the 1,048,576 bytes,
  // and the next push overflows.
  b.Call(self);  // each level keeps only the saved IP and FP
  Load(b);
  try {
    processor_.Run(0);
    FAIL() << "no overflow";
  } catch (const EVxStack& e) {
    EXPECT_EQ(e.Code(), EVxStack::kOverflow);
  }
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

// Each level here is a message handler that runs the routine again: a native run per level, on
// the native stack, which the nesting bound protects.
TEST_F(ProcessorTest, RecursionThroughACallbackFailsAtTheNestingBound) {
  ImageBuilder b;
  b.Enter(0, 1).Push(1).Push(9).Op(Opcode::Method).Op(Opcode::Return);
  Load(b);
  int32_t deepest = 0;
  onMessage_ = [&](int32_t, int32_t) {
    deepest = std::max(deepest, processor_.Nesting());
    processor_.Run(0);
  };
  stack_.Push(77);
  try {
    processor_.Run(0);
    FAIL() << "no overflow";
  } catch (const EVxStack& e) {
    EXPECT_EQ(e.Code(), EVxStack::kOverflow);
  }
  EXPECT_EQ(deepest, TVxProcessor::kMaxNesting);
  EXPECT_EQ(processor_.Nesting(), 0);
  EXPECT_EQ(processor_.SaveState(), (MachineState{0, 0, 0, 4}));

  // The machine is fit for the next run, which may nest as deep again.
  deepest = 0;
  EXPECT_THROW(processor_.Run(0), EVxStack);
  EXPECT_EQ(deepest, TVxProcessor::kMaxNesting);
  EXPECT_EQ(stack_.Pop(), 77);
}

// A message handler that runs another routine on the same processor and stack.
TEST_F(ProcessorTest, NestedRunFromACallbackLeavesTheOuterRunIntact) {
  // Method takes 9 and 3 and leaves 5 for the handler. `inner` replaces it by 5 * 10 = 50, and the
  // outer routine adds the 41 it kept in local 2, giving 91. A damaged outer frame would lose the
  // 41 or the way back.
  ImageBuilder b;
  const auto inner = b.NewLabel();
  b.Enter(0, 2);
  b.Push(41).StoreLocal(2);
  b.Push(5).Push(3).Push(9).Op(Opcode::Method);  // argument 5, message 3, handle 9
  b.LoadLocal(2).Op(Opcode::Add).StoreLocal(1);  // result of the message + 41
  b.Op(Opcode::ReturnVal);
  b.Bind(inner);
  b.Enter(1, 1).LoadArgument(1, 1).Push(10).Op(Opcode::Mul).StoreLocal(1).Op(Opcode::ReturnVal);
  Load(b);

  MachineState insideCallback;
  int32_t innerAddress = -1;
  onMessage_ = [&](int32_t, int32_t) {
    insideCallback = processor_.SaveState();
    // Popping the argument and pushing it again leaves the stack unchanged, so `inner` finds it as
    // its own argument. One argument is replaced by one result, which is why the state after the
    // nested run can equal the one before it, size included.
    const int32_t argument = stack_.Pop();
    stack_.Push(argument);
    processor_.Run(innerAddress);
    EXPECT_EQ(processor_.SaveState(), insideCallback);
  };
  // The handler captures this variable by reference, so it is enough to set it before Run(0)
  // starts.
  innerAddress = b.AddressOf(inner);
  processor_.Run(0);
  EXPECT_EQ(stack_.Pop(), 91);
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

TEST_F(ProcessorTest, ErrorDeepInsideACallbackStartedRunRestoresTheEnclosingRun) {
  // outer: sends a message whose handler runs `level1`, which calls level2, which calls level3,
  // which divides by zero. The handler lets the error pass; the outer run's own error then
  // leaves it too.
  ImageBuilder b;
  const auto level1 = b.NewLabel(), level2 = b.NewLabel(), level3 = b.NewLabel();
  b.Enter(0, 1).Push(1).Push(9).Op(Opcode::Method).Op(Opcode::Return);
  b.Bind(level1).Enter(1, 2).Push(3).Call(level2).Op(Opcode::Return);
  b.Bind(level2).Enter(1, 2).Push(4).Call(level3).Op(Opcode::Return);
  b.Bind(level3).Enter(1, 2).Push(5).Push(0).Op(Opcode::Div).Op(Opcode::Return);
  Load(b);

  MachineState atCallback;
  int errors = 0;
  onMessage_ = [&](int32_t, int32_t) {
    atCallback = processor_.SaveState();
    // The repetition makes small leftovers add up: a single cell or one level of run depth not
    // restored would show in the state check of that round.
    for (int i = 0; i < 1000; ++i) {
      stack_.Push(i);
      try {
        processor_.Run(b.AddressOf(level1));
      } catch (const EVxProcessor& e) {
        EXPECT_EQ(e.Code(), EVxProcessor::kDivisionByZero);
        ++errors;
      }
      // As before the failed run began: only the argument this code pushed is left.
      MachineState expected = atCallback;
      // A failed run removes what it pushed itself but not the caller's argument, so one cell more
      // than at the callback is left, and the handler has to pop it.
      expected.stackSize += 4;
      ASSERT_EQ(processor_.SaveState(), expected);
      stack_.Pop();
    }
    // This time nobody inside catches the error. It passes through the outer Run, which has to
    // clean up its own frame too and leave just the 77.
    throw EVxProcessor(EVxProcessor::kDivisionByZero);
  };
  stack_.Push(77);
  EXPECT_THROW(processor_.Run(0), EVxProcessor);
  EXPECT_EQ(errors, 1000);
  EXPECT_EQ(processor_.SaveState(), (MachineState{0, 0, 0, 4}));
  EXPECT_EQ(stack_.Pop(), 77);
}

TEST_F(ProcessorTest, ErrorCaughtInANestedRunLeavesTheOuterRunFitToGoOn) {
  ImageBuilder b;
  const auto failing = b.NewLabel();
  b.Enter(0, 1);
  // The handler returns normally after catching the error, so the outer run notices nothing. For
  // message 3 it pushes 7, Method2 puts the handle 9 on top, Wipe removes that, and 7 * 6 gives
  // 42.
  b.Push(2).Push(9).Op(Opcode::Method);   // the handler's nested run fails
  b.Push(3).Push(9).Op(Opcode::Method2);  // the outer run goes on
  b.Op(Opcode::Wipe).Push(6).Op(Opcode::Mul).StoreLocal(1).Op(Opcode::ReturnVal);
  b.Bind(failing).Enter(0, 3).Push(1).Push(0).Op(Opcode::Mod);
  Load(b);

  onMessage_ = [&](int32_t, int32_t message) {
    if (message == 2) {
      try {
        processor_.Run(b.AddressOf(failing));
      } catch (const EVxProcessor& e) {
        EXPECT_EQ(e.Code(), EVxProcessor::kDivisionByZero);
      }
    } else {
      stack_.Push(7);
    }
  };
  processor_.Run(0);
  EXPECT_EQ(stack_.Pop(), 42);
  EXPECT_EQ(stack_.Size(), 0);
  EXPECT_EQ(messages_.size(), 2u);
}

// The flag is checked before Run pushes anything: no message is sent, and the size stays at the 4
// bytes of the cell with 5.
TEST_F(ProcessorTest, RunWithTheQuitFlagSetDoesNothing) {
  ImageBuilder b;
  b.Push(1).Push(9).Op(Opcode::Method).Op(Opcode::Stop);
  Load(b);
  stack_.Push(5);
  RequestQuit();
  processor_.Run(0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(processor_.SaveState(), (MachineState{0, 0, 0, 4}));
}

// Each routine would write its own number to the global right after its message: 1 for the outer,
// 2 for `inner`. The global must still be 0, so neither run got as far as its store after the flag
// was set.
TEST_F(ProcessorTest, QuitDuringARunEndsItAndTheRunsAroundItAtTheNextInstruction) {
  ImageBuilder b;
  const auto inner = b.NewLabel();
  const auto flag = b.NewLabel();
  b.Enter(0).Push(1).Push(9).Op(Opcode::Method);  // runs `inner` from native code
  b.Address(flag).Push(1).Op(Opcode::GStore).Op(Opcode::Return);
  b.Bind(inner).Enter(0).Push(2).Push(9).Op(Opcode::Method);  // sets the quit flag
  b.Address(flag).Push(2).Op(Opcode::GStore).Op(Opcode::Return);
  b.Bind(flag).Global(0);
  Load(b);

  onMessage_ = [&](int32_t, int32_t message) {
    if (message == 1) processor_.Run(b.AddressOf(inner));
    if (message == 2) RequestQuit();
  };
  processor_.Run(0);
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(processor_.ReadGlobal(b.AddressOf(flag)), 0);
}

TEST_F(ProcessorTest, StopCallsTheStopRequestAndEndsOnlyTheCurrentRun) {
  // `stop` in a called routine ends that run; IP and FP are not restored, so the calling run
  // goes on behind the stop, in the callee's frame.
  ImageBuilder b;
  const auto callee = b.NewLabel();
  // The first stop comes from `callee` at depth 2 and ends that run. The outer loop then continues
  // with the push of 2 and the second stop, still at depth 2. The push of 1 behind the call is
  // never reached, so 2 is on top.
  b.Enter(0).Call(callee).Push(1).Op(Opcode::Stop);
  b.Bind(callee).Enter(0).Op(Opcode::Stop).Push(2).Op(Opcode::Stop);
  Load(b);
  int stops = 0;
  std::vector<int32_t> depths;
  processor_.SetOnStopRequest([&](TVxProcessor& sender) {
    EXPECT_EQ(&sender, &processor_);
    ++stops;
    depths.push_back(processor_.RunDepth());
  });
  processor_.Run(0);
  EXPECT_EQ(stops, 2);
  EXPECT_EQ(depths, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(stack_.Pop(), 2);
  EXPECT_EQ(processor_.RunDepth(), 2);
}

// The stop handler halts the processor while two runs are active. Neither may reach its store, so
// the global stays 0. Halting lasts: the second Run(0) must send no message and push no frame.
TEST_F(ProcessorTest, HaltEndsEveryActiveRunAndEveryLaterOne) {
  ImageBuilder b;
  const auto inner = b.NewLabel();
  const auto flag = b.NewLabel();
  b.Enter(0).Push(1).Push(9).Op(Opcode::Method);
  b.Address(flag).Push(1).Op(Opcode::GStore).Op(Opcode::Return);
  b.Bind(inner)
      .Enter(0)
      .Op(Opcode::Stop)
      .Address(flag)
      .Push(2)
      .Op(Opcode::GStore)
      .Op(Opcode::Return);
  b.Bind(flag).Global(0);
  Load(b);
  processor_.SetOnStopRequest([&](TVxProcessor&) { processor_.Halt(); });
  onMessage_ = [&](int32_t, int32_t) { processor_.Run(b.AddressOf(inner)); };
  processor_.Run(0);
  EXPECT_EQ(processor_.ReadGlobal(b.AddressOf(flag)), 0);
  // Comparing with this size instead of 0 keeps the check independent of what the halted run left
  // on the stack.
  const int32_t size = stack_.Size();
  processor_.Run(0);
  EXPECT_EQ(stack_.Size(), size);
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(ProcessorTest, CreateObjAndMethod2PassTheirOperandsInOrder) {
  ImageBuilder b;
  const auto text = b.NewLabel();
  b.Enter(0, 1);
  // CreateObj takes the class index 0 and pushes the new handle, so the stack is then text
  // address, message 1, handle. Method2 takes the upper two, and the address is left for the
  // handler as its argument.
  b.Address(text).Push(1).Push(0).Op(Opcode::CreateObj).Op(Opcode::Method2);  // a String object
  b.StoreLocal(1).Op(Opcode::ReturnVal);
  b.Bind(text).Literal("Hallo");
  Load(b);
  std::string received;
  processor_.SetOnCreateObject([&](TVxProcessor&, int32_t classIndex) {
    EXPECT_EQ(classIndex, 0);
    return 0x1234;
  });
  onMessage_ = [&](int32_t handle, int32_t message) {
    EXPECT_EQ(handle, 0x1234);
    EXPECT_EQ(message, 1);
    // The handler must pop its argument. It would otherwise stay below the handle that Method2
    // pushes afterwards.
    received = processor_.ImagePointer(stack_.Pop());
  };
  processor_.Run(0);
  EXPECT_EQ(received, "Hallo");
  EXPECT_EQ(stack_.Pop(), 0x1234);
  EXPECT_EQ(stack_.Size(), 0);
}

TEST_F(ProcessorTest, Method2PushesTheHandleAboveTheResult) {
  ImageBuilder b;
  b.Push(4).Push(8).Op(Opcode::Method2).Op(Opcode::Stop);
  Load(b);
  // The handler's 55 goes on the stack first and the handle 8 is pushed after the handler returns,
  // so the pops meet them in reverse.
  onMessage_ = [&](int32_t, int32_t) { stack_.Push(55); };
  processor_.Run(0);
  EXPECT_EQ(stack_.Pop(), 8);
  EXPECT_EQ(stack_.Pop(), 55);
}

TEST_F(ProcessorTest, LiteralsAndGlobalsStayInsideTheImage) {
  ImageBuilder b;
  b.Op(Opcode::Stop);
  const int32_t word = b.Literal("abc");
  const int32_t global = b.Global(0x01020304);
  b.Byte('x').Byte('y');  // a literal without its NUL at the very end
  Load(b);
  EXPECT_EQ(processor_.ImagePointer(word), "abc");
  // Three bytes on is the terminating NUL of "abc", which is still a valid, empty literal.
  EXPECT_EQ(processor_.ImagePointer(word + 3), "");
  EXPECT_EQ(processor_.ReadGlobal(global), 0x01020304);
  processor_.WriteGlobal(global, -2);
  EXPECT_EQ(processor_.ReadGlobal(global), -2);
  // Turns an access into its error code, or -1 when nothing is thrown. Exceptions of other classes
  // pass through and fail the test.
  const auto codeOf = [](const std::function<void()>& access) {
    try {
      access();
    } catch (const EVxProcessor& e) {
      return e.Code();
    }
    return -1;
  };
  // "xy" has no NUL before the image ends, so it must be refused although its first byte is
  // inside. For globals, Size() - 3 is the first address whose four bytes no longer fit.
  EXPECT_EQ(codeOf([&] { processor_.ImagePointer(b.Size() - 2); }), EVxProcessor::kBadGlobalRead);
  EXPECT_EQ(codeOf([&] { processor_.ImagePointer(b.Size()); }), EVxProcessor::kBadGlobalRead);
  EXPECT_EQ(codeOf([&] { processor_.ImagePointer(-1); }), EVxProcessor::kBadGlobalRead);
  EXPECT_EQ(codeOf([&] { processor_.ReadGlobal(b.Size() - 3); }), EVxProcessor::kBadGlobalRead);
  EXPECT_EQ(codeOf([&] { processor_.WriteGlobal(b.Size() - 3, 0); }),
            EVxProcessor::kBadGlobalWrite);
}

TEST_F(ProcessorTest, LoadProgramTakesTheStreamFromItsPositionAndBadOpcodesFailOnlyWhenFetched) {
  // The first three bytes are skipped by the position set below, so the image holds just two
  // bytes. Loading accepts the 0xFF; the error comes when the run fetches it, and the cell pushed
  // by `one` is then removed again.
  ka::MemoryStream stream(std::string("\x01\x02\x03", 3) + std::string(1, '\x20') + "\xFF");
  stream.SetPosition(3);
  processor_.LoadProgram(stream);
  EXPECT_EQ(processor_.ImageSize(), 2);
  processor_.SetOnStopRequest([](TVxProcessor&) {});
  EXPECT_THROW(processor_.Run(0), EVxProcessor);  // `one`, then the invalid 0xFF
  EXPECT_EQ(processor_.SaveState(), MachineState{});
}

// Running out of steps is not an error: Run returns normally, and the caller learns of it from
// StepLimitReached() and Halted().
TEST_F(ProcessorTest, StepLimitHaltsAnEndlessLoop) {
  ImageBuilder b;
  const auto loop = b.Here();
  b.Jump(loop);
  Load(b);
  processor_.SetStepLimit(1000);
  processor_.Run(0);
  EXPECT_TRUE(processor_.StepLimitReached());
  EXPECT_TRUE(processor_.Halted());
  EXPECT_EQ(processor_.StepsLeft(), 0);
}

TEST_F(ProcessorTest, StepLimitCountsExecutedOpcodes) {
  ImageBuilder b;
  b.Push(1).Push(2).Op(Opcode::Add).Op(Opcode::Stop);
  Load(b);
  processor_.SetStepLimit(10);
  processor_.Run(0);
  EXPECT_FALSE(processor_.StepLimitReached());
  // Two pushes, Add and Stop are four opcodes, so 10 - 4 = 6 steps are left. Stop itself counts.
  EXPECT_EQ(processor_.StepsLeft(), 6);
}

TEST(Processor, StackWithoutInitialCapacityGrowsOnDemand) {
  // With no initial capacity and a growth step of 0, the stack gets just the bytes each push
  // needs. Add puts its result into space already allocated, so the capacity ends at 8 + 8 = 16.
  TVxStack stack(0, 64, 0);
  TVxProcessor processor(stack);
  ImageBuilder b;
  b.Push(1).Push(2).Op(Opcode::Add).Op(Opcode::Stop);
  b.LoadInto(processor);
  processor.Run(0);
  EXPECT_EQ(stack.Pop(), 3);
  EXPECT_EQ(stack.Capacity(), 16);  // the saved pair and the two operands, no growth step
}

// A negative count ends the process instead of throwing, so it cannot be a row in OpCases().
// EXPECT_EXIT runs the statement in a child process and checks its exit code and message.
TEST(ProcessorDeathTest, NegativeZeroFillHalts) {
  ImageBuilder b;
  b.Op(Opcode::MinusOne).Op(Opcode::ZeroFill).Op(Opcode::Stop);
  TVxStack stack(32768, 1048576, 32768);
  TVxProcessor processor(stack);
  b.LoadInto(processor);
  EXPECT_EXIT(processor.Run(0), testing::ExitedWithCode(ka::kInternalErrorExitCode),
              "INTERNAL ERROR");
}

}  // namespace
}  // namespace vx
